#pragma once

#include <string>
#include <utility>

namespace Game {

// One choice of a passage: the label on its button and the passage it leads to.
struct Links {
    Links() = default;
    Links(std::string choiceName, std::string target)
        : name(std::move(choiceName)), link(std::move(target)) {}

    std::string name;
    std::string link;

    bool operator==(const Links&) const = default;
};

}  // namespace Game
