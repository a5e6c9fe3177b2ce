#pragma once

#include <filesystem>
#include <string_view>

namespace App {

// A fresh folder of its own under the system's temporary folder, removed with everything in it when this
// goes. `Path()` is empty when none could be made.
class ScratchFolder {
public:
    // `prefix` starts the folder's name, so that a leftover one says which command made it.
    explicit ScratchFolder(std::string_view prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace App
