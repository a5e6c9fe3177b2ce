#include "engine/text/CompositeFormat.h"
#include "fuzz/FuzzTargets.h"
#include "game/story/ParserJSONToLevel.h"
#include "game/story/PassageResolver.h"

namespace Fuzz {

// Loads the text as a story, then enters every passage in document order, as a play-through would: each is
// resolved against what the earlier ones saved and its text is filled in.
void StoryLoader(std::span<const std::uint8_t> bytes) {
    auto parsed = Game::ParserJSONToLevel::ParseJSONToLevel(Text(bytes), "fuzz");
    if (!parsed) {
        return;
    }
    Game::ValueMap saved;
    for (const auto& entry : parsed.Value().levels) {
        const Game::ResolvedPassage resolved = Game::PassageResolver::Resolve(entry.second, saved);
        (void)Engine::FormatComposite(resolved.Text(), resolved.placeholders);
        for (const auto& [key, value] : resolved.values) {
            saved.Set(key, Game::Value(value));
        }
    }
}

}  // namespace Fuzz
