/*
 * Maps each status to a string literal, so the view stays valid for good; a value outside the
 * enumerators gives "Unknown".
 */
#include "engine/services/DependencyStatus.h"

namespace Engine {

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
    }
    return "Unknown";
}

}  // namespace Engine
