#pragma once

#include <map>
#include <string>

#include "tests/support/TempDirectory.h"

namespace Testing {

// A content folder made for one test: text assets written from strings, and the shipped pictures with
// the shipped catalogue's picture entries.
class ContentFolder {
public:
    ContentFolder() = default;

    // Adds a text asset under `key`, written to a file of its own.
    ContentFolder& Text(const std::string& key, const std::string& contents);
    // Lists `key` in the catalogue with a file that does not exist, for load failures.
    ContentFolder& MissingText(const std::string& key);
    // Writes catalogue.json and the files; returns the folder.
    const std::filesystem::path& Write();

    const std::filesystem::path& Path() const { return folder_.Path(); }

private:
    TempDirectory folder_;
    std::map<std::string, std::string> texts_;
    std::map<std::string, std::string> missing_;
};

}  // namespace Testing
