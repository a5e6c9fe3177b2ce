/*
 * Turns a character key into the name shown for it by a linear search of a fixed table built at
 * compile time.
 */
#include "game/story/SpeakerNames.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Game {
namespace {

// Variants of one character share a name, each in a row of its own. The count is part of the type:
// an extra row fails to compile, while a missing one leaves an empty pair that an empty key would
// match.
constexpr std::array<std::pair<std::string_view, std::string_view>, 28> speakerNames{{
    {"airport_hostess", "Hostess"},
    {"alex", "Alex Vanguard"},
    {"alex_assistant", "Alex's Assistant"},
    {"alex_parker", "Alex Parker"},
    {"alex_parker_sport", "Alex Parker"},
    {"assistant", "Assistant"},
    {"assistant_expensive", "Assistant"},
    {"assistant_medium", "Assistant"},
    {"construction", "Construction"},
    {"construction_expensive", "Construction"},
    {"construction_medium", "Construction"},
    {"designer", "Designer"},
    {"designer_expensive", "Designer"},
    {"designer_medium", "Designer"},
    {"engineer", "Engineer"},
    {"engineer_expensive", "Engineer"},
    {"engineer_medium", "Engineer"},
    {"fund_employee", "Albert"},
    {"judge", "Judge"},
    {"lawyer_expensive", "Lawyer"},
    {"lawyer_medium", "Lawyer"},
    {"prosecutor", "Prosecutor"},
    {"sales", "Sales Manager"},
    {"sales_expensive", "Sales Manager"},
    {"sales_medium", "Sales Manager"},
    {"security", "Security"},
    {"stylist", "Kylie"},
    {"you", "You"},
}};

}  // namespace

// No prefix is tried: "lawyer_medium" gives "Lawyer", but "lawyer" gives "...". The view points to
// static text, so it stays valid after the call.
std::string_view SpeakerNames::NameOf(std::string_view characterKey) {
    const auto* found = std::find_if(speakerNames.begin(), speakerNames.end(),
                                     [&](const auto& entry) { return entry.first == characterKey; });
    return found != speakerNames.end() ? found->second : unknown;
}

}  // namespace Game
