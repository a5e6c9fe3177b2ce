#pragma once

#include <string>
#include <string_view>

#include "engine/assets/PictureDecoder.h"

namespace Testing {

// Opens any bytes but "broken" as one white pixel: the stage only cares which picture object it holds, so
// tests need no real picture files.
class OnePixelDecoder final : public Engine::PictureDecoder {
public:
    Engine::Result<Engine::Picture> Open(std::string bytes, std::string_view fileName) const override {
        if (bytes == "broken") {
            return Engine::Error::Corrupt(std::string(fileName) + ": not a picture");
        }
        Engine::Picture picture;
        picture.width = 1;
        picture.height = 1;
        picture.pixels = {255, 255, 255, 255};
        return picture;
    }
};

}  // namespace Testing
