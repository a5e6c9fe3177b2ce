/*
 * Lists the assignments found in the input, then looks each key up again in the same text; results
 * are not compared.
 */
#include "fuzz/FuzzTargets.h"
#include "game/choices/InfoEngine.h"

namespace Fuzz {

void InfoAssignments(std::span<const std::uint8_t> bytes) {
    const std::string_view text = Text(bytes);
    for (const auto& [key, value] : Game::InfoEngine::Assignments(text)) {
        (void)Game::InfoEngine::LoadValue(text, key);
    }
}

}  // namespace Fuzz
