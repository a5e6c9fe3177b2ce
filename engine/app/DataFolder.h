#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/save/FileSystem.h"

namespace Engine {

// The application's private, persistent folder and the file layer through which its files are written.
class DataFolder {
public:
    // The file layer must outlive this object.
    DataFolder(std::string root, FileSystem& fileSystem) : root_(std::move(root)), fileSystem_(fileSystem) {}

    const std::string& Root() const { return root_; }
    FileSystem& Files() const { return fileSystem_; }
    // The full path of a file directly in the folder: the root, "/", and the name.
    std::string PathOf(std::string_view fileName) const;

private:
    std::string root_;
    FileSystem& fileSystem_;
};

}  // namespace Engine
