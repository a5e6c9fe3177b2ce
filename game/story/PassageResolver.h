#pragma once

#include "engine/json/JsonValue.h"
#include "game/choices/PassageChoices.h"
#include "game/persistence/Value.h"
#include "game/story/ResolvedPassage.h"

namespace Game {

// Turns a passage node into a ResolvedPassage. Nothing here changes the node or the saved values.
class PassageResolver {
public:
    // The passage with its applying conditional blocks: a block's "text" is appended to the passage's text
    // (after a line break for an "else" block), every other key replaces the passage's value; a passage
    // without "text" gets an empty one. `savedData` is read during the call only.
    static ResolvedPassage Resolve(Engine::JsonValue passage, const ValueMap& savedData);
    // The passage as written: no blocks applied and no default text.
    static ResolvedPassage Plain(Engine::JsonValue passage);
    // The passage's own choices and info links followed by those of its applying blocks.
    static PassageChoices Choices(Engine::JsonValue passage, const ValueMap& savedData);

private:
    static ResolvedPassage Entries(Engine::JsonValue passage);
    static void Type(ResolvedPassage& resolved);
};

}  // namespace Game
