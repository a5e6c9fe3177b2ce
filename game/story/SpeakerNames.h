#pragma once

#include <string_view>

namespace Game {

// The names shown on the name plate for character keys, matched exactly.
class SpeakerNames {
public:
    static constexpr std::string_view unknown = "...";

    // The name for `characterKey`, or "..." for a key the table lacks.
    static std::string_view NameOf(std::string_view characterKey);
};

}  // namespace Game
