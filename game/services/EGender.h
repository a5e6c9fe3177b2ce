#pragma once

#include <string_view>

namespace Game {

// The gender of a selectable character picture; the numbers are those of the saved and reported data.
enum class EGender { Unknown = 0, Male = 1, Female = 2 };

// The value's name as analytics reports it: "Unknown", "Male" or "Female".
constexpr std::string_view EGenderName(EGender gender) {
    switch (gender) {
        case EGender::Male:
            return "Male";
        case EGender::Female:
            return "Female";
        case EGender::Unknown:
            break;
    }
    return "Unknown";
}

}  // namespace Game
