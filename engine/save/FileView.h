#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// A file's bytes, read-only, for as long as this object or a copy of it lives, with
// FileSystem::ReadAheadRoom bytes past the end that may be read (the JSON parser reads ahead), so that the
// text is parsed where it is.
class FileView {
public:
    FileView() : FileView(std::string()) {}
    // Keeps bytes read into a string.
    explicit FileView(std::string bytes);
    // Bytes that `keeper` keeps, such as a mapping of the file that goes when the last copy goes.
    FileView(std::shared_ptr<const void> keeper, std::string_view bytes)
        : keeper_(std::move(keeper)), bytes_(bytes) {}

    std::string_view Bytes() const { return bytes_; }

private:
    std::shared_ptr<const void> keeper_;
    std::string_view bytes_;
};

}  // namespace Engine
