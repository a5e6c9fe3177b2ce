/*
 * Makes a uniquely named temporary folder on construction and deletes it on destruction.
 */
#include "app/ScratchFolder.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace App {

ScratchFolder::ScratchFolder(std::string_view prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp fills in the X's in place, so the pattern becomes the real path.
    if (mkdtemp(pattern.data()) != nullptr) {
        path_ = pattern;
    }
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) {
        std::filesystem::remove_all(path_, ignored);
    }
}

}  // namespace App
