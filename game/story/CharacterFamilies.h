#pragma once

#include <string_view>

namespace Game {

// The picture keys of one person in several moods, matched exactly; a change within a family is a change of
// mood, which crossfades in place instead of leaving the stage.
class CharacterFamilies {
public:
    static bool IsKaily(std::string_view characterName);
    static bool IsAnn(std::string_view characterName);
    static bool IsCatherine(std::string_view characterName);
    static bool IsWilliam(std::string_view characterName);
    // Both keys belong to one family, tested in the order Kaily, Ann, Catherine, William.
    static bool Same(std::string_view a, std::string_view b);
};

}  // namespace Game
