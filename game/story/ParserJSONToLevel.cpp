#include "game/story/ParserJSONToLevel.h"

#include <fmt/format.h>

namespace Game {

Engine::Result<ParsedStory> ParserJSONToLevel::ParseJSONToLevel(std::string_view text,
                                                                std::string_view assetKey) {
    auto parsed = Engine::JsonDocument::Parse(text, assetKey);
    if (!parsed) {
        return parsed.Failure();
    }
    ParsedStory story{.document = std::move(parsed).Value(), .levels = {}};
    Engine::JsonValue root = story.document->Root();
    if (!root.IsObject()) {
        return Engine::Error{fmt::format("{}: the top level is not an object", assetKey)};
    }
    Engine::JsonValue passages = root["passages"];
    if (passages.IsMissing()) {
        return story;
    }
    if (!passages.IsArray()) {
        return Engine::Error{fmt::format("{}: \"passages\" is not an array", assetKey)};
    }

    story.levels.Reserve(passages.Size());
    std::size_t position = 0;
    for (Engine::JsonValue passage : passages.GetElements()) {
        if (!passage.IsObject()) {
            return Engine::Error{fmt::format("{}: passages[{}] is not an object", assetKey, position)};
        }
        Engine::JsonValue name = passage["name"];
        if (!name.IsString()) {
            return Engine::Error{fmt::format("{}: passages[{}] has no \"name\" text", assetKey, position)};
        }
        if (!story.levels.TryAdd(name.GetString(), passage)) {
            // Every earlier passage went in, so a passage's position in the map is its position in the array.
            std::size_t first = 0;
            while (story.levels.At(first).first != name.GetString()) {
                ++first;
            }
            return Engine::Error{fmt::format("{}: passages[{}] repeats the name \"{}\" of passages[{}]",
                                             assetKey, position, name.GetString(), first)};
        }
        ++position;
    }
    return story;
}

}  // namespace Game
