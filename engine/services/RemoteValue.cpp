/*
 * Lowers the case of a copy and compares it whole: "TRUE" is true, "yes" and " 1" are false.
 */
#include "engine/services/RemoteValue.h"

#include <algorithm>
#include <cctype>

namespace Engine {

bool RemoteValue::BooleanValue() const {
    std::string lower = text_;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "true" || lower == "1";
}

}  // namespace Engine
