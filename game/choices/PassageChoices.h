#pragma once

#include <string>
#include <vector>

#include "game/choices/Links.h"

namespace Game {

// The choices of one shown passage: its own links first, then those of its applying conditional blocks,
// paired by position with its info links (own first, then conditional).
struct PassageChoices {
    std::string passage;  // the name of the passage shown
    std::vector<Links> links;
    std::vector<std::string> infoLinks;
};

}  // namespace Game
