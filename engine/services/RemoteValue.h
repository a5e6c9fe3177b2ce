#pragma once

#include <string>

namespace Engine {

// One remote-configuration value as the game reads it: as text or as a boolean. A key that the last
// activation does not hold reads as the empty text and false.
class RemoteValue {
public:
    RemoteValue() = default;
    explicit RemoteValue(std::string text) : text_(std::move(text)) {}

    const std::string& StringValue() const { return text_; }
    // "true" and "1" (any letter case, no blanks) are true; everything else, unset included, is false.
    bool BooleanValue() const;

private:
    std::string text_;
};

}  // namespace Engine
