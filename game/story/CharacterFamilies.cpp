/*
 * Sorts picture keys into four fixed families and tells whether two keys share one. Each family is
 * a table searched from front to back, so a new mood only takes effect once its key is listed
 * there.
 */
#include "game/story/CharacterFamilies.h"

#include <algorithm>
#include <array>

namespace Game {
namespace {

template <std::size_t N>
bool InFamily(const std::array<std::string_view, N>& family, std::string_view characterName) {
    return std::find(family.begin(), family.end(), characterName) != family.end();
}

// The count must equal the number of keys: a larger one would leave empty entries at the end, and
// an empty key would then match. Case counts too, so "Kaily" is not found.
constexpr std::array<std::string_view, 6> kailyFamily{"kaily",       "kaily_happy", "kaily_worried",
                                                      "kaily_tears", "kaily_drama", "kaily_sad"};
constexpr std::array<std::string_view, 3> annFamily{"Ann", "Ann_happy", "Ann_worried"};
constexpr std::array<std::string_view, 3> catherineFamily{"catherine", "catherine_happy",
                                                          "catherine_worried"};
constexpr std::array<std::string_view, 3> williamFamily{"William", "William_happy", "William_worried"};

}  // namespace

bool CharacterFamilies::IsKaily(std::string_view characterName) {
    return InFamily(kailyFamily, characterName);
}

bool CharacterFamilies::IsAnn(std::string_view characterName) {
    return InFamily(annFamily, characterName);
}

bool CharacterFamilies::IsCatherine(std::string_view characterName) {
    return InFamily(catherineFamily, characterName);
}

bool CharacterFamilies::IsWilliam(std::string_view characterName) {
    return InFamily(williamFamily, characterName);
}

bool CharacterFamilies::Same(std::string_view a, std::string_view b) {
    // Both keys must pass the same test: "kaily" and "kaily_sad" give true, "Ann" and "catherine"
    // give false. A key outside the tables gives false even when compared with itself.
    for (auto* test : {&IsKaily, &IsAnn, &IsCatherine, &IsWilliam}) {
        if (test(a) && test(b)) {
            return true;
        }
    }
    return false;
}

}  // namespace Game
