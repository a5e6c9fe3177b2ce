/*
 * Tests the callback before calling it, since an empty std::function throws.
 */
#include "game/presentation/detail/StartPassage.h"

namespace Game::detail {

bool OnStartPassage(const StartPassage& startPassage) {
    return startPassage && startPassage();
}

}  // namespace Game::detail
