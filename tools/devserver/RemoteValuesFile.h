#pragma once

#include <filesystem>
#include <mutex>
#include <string>

namespace Tools {

// The remote values a developer edits by hand: one JSON object of strings, numbers and booleans in a file.
// The file is read again on every request (it is a few lines), so an edit is served at once, whatever its
// modification time says. Text that is not such an object keeps the last good values and is logged once,
// naming the file and, for a parse error, the line and column.
class RemoteValuesFile {
public:
    explicit RemoteValuesFile(std::filesystem::path path);

    // The last good values as compact JSON text, "{}" before any.
    std::string Current();

private:
    std::filesystem::path path_;
    std::mutex mutex_;
    // The file as last seen, good or not, so that an unchanged file is neither parsed nor logged again.
    bool seen_ = false;
    bool seenUnreadable_ = false;
    std::string seenText_;
    std::string goodJson_ = "{}";
};

}  // namespace Tools
