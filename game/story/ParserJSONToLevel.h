#pragma once

#include <cstddef>
#include <string_view>

#include "engine/base/Result.h"
#include "game/story/ParsedStory.h"

namespace Game {

// Turns the text of a story document into its passages, keyed by their unique "name".
class ParserJSONToLevel {
public:
    // Fails, with a message that starts with `assetKey`, on text that is not JSON, a top level that is not an
    // object, "passages" that is not an array, a passage that is not an object or has no "name" text, and a
    // repeated name. A document without "passages" has no passages. `readableAfter` is as for
    // Engine::JsonDocument::Parse: with room after the text (a string read by Engine::FileSystem::ReadFile),
    // it is parsed without a copy.
    static Engine::Result<ParsedStory> ParseJSONToLevel(std::string_view text, std::string_view assetKey,
                                                        std::size_t readableAfter = 0);
};

}  // namespace Game
