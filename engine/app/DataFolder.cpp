/*
 * Builds file paths in the data folder, reserving the full length before appending.
 */
#include "engine/app/DataFolder.h"

namespace Engine {

std::string DataFolder::PathOf(std::string_view fileName) const {
    std::string path;
    path.reserve(root_.size() + 1 + fileName.size());
    path.append(root_).append("/").append(fileName);
    return path;
}

}  // namespace Engine
