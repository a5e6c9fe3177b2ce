#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Game {

// A passage name the loaded story does not have: the call that asked for it fails and changes nothing.
class MissingPassageError : public std::out_of_range {
public:
    explicit MissingPassageError(std::string_view name)
        : std::out_of_range("The passage \"" + std::string(name) + "\" is not in the story"), name_(name) {}
    const std::string& Name() const { return name_; }

private:
    std::string name_;
};

}  // namespace Game
