#pragma once

#include <filesystem>
#include <string>

namespace Engine {

struct WindowOptions {
    int width = 540;  // window points; portrait, like the phone it stands for
    int height = 960;
    std::string title = "narrative";
    // Closes the window by itself after this many seconds of play (0: only the player closes it).
    double quitAfterSeconds = 0;
    // Where to write the window's last frame as PNG when it closes (empty: nowhere).
    std::filesystem::path capture;
};

}  // namespace Engine
