#pragma once

#include <string_view>

#include "engine/ui/FontEngine.h"

namespace Testing {

// Every character is half the pixel size wide (bold ones a tenth wider), so line breaks are exact to check.
class FixedWidthFonts final : public Engine::FontEngine {
public:
    float MeasureWidth(std::string_view utf8, Engine::FontFace face, int pixelSize) override {
        float characters = 0;
        for (char byte : utf8) {
            if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) {
                ++characters;
            }
        }
        return characters * static_cast<float>(pixelSize) * (face.bold ? 0.55f : 0.5f);
    }
    Engine::FontMetrics Metrics(Engine::FontFace, int pixelSize) override {
        float size = static_cast<float>(pixelSize);
        return {size * 0.8f, size * 0.2f, size * 1.2f};
    }
};

}  // namespace Testing
