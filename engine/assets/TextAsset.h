#pragma once

#include <string>

namespace Engine {

// A text file of the asset catalogue, read whole.
struct TextAsset {
    std::string name;  // the catalogue key
    std::string text;
};

}  // namespace Engine
