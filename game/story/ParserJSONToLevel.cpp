#include "game/story/ParserJSONToLevel.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/json/JsonTextPosition.h"

namespace Game {

namespace {

// "passages[3] (line 12, column 5)": a passage as the writer finds it, in the list and in the editor.
std::string PassageAt(std::string_view text, std::size_t position) {
    const std::vector<std::size_t> starts = Engine::JsonTextPosition::ElementsOfMember(text, "passages");
    if (position >= starts.size()) {
        return fmt::format("passages[{}]", position);
    }
    return fmt::format("passages[{}] ({})", position,
                       Engine::JsonTextPosition::Describe(text, starts[position]));
}

// The passage a syntax error at `offset` falls in, when the text got that far: "passages[3] "Lobby" (line 9,
// column 5)", found in the text itself since it does not parse. The name is the first "name" text after the
// passage's start, when it comes before the error.
std::optional<std::string> PassageOfError(std::string_view text, std::size_t offset) {
    const std::vector<std::size_t> starts = Engine::JsonTextPosition::ElementsOfMember(text, "passages");
    std::size_t index = starts.size();
    while (index > 0 && starts[index - 1] > offset) {
        --index;
    }
    if (index == 0) {
        return std::nullopt;
    }
    const std::size_t start = starts[--index];
    std::string named;
    constexpr std::string_view nameKey = "\"name\"";
    if (const std::size_t key = text.find(nameKey, start); key < offset) {
        const std::size_t open = text.find_first_not_of(" \t\r\n:", key + nameKey.size());
        const std::size_t close =
            open < offset && text[open] == '"' ? text.find('"', open + 1) : std::string_view::npos;
        if (close < offset) {
            named = fmt::format(" \"{}\"", text.substr(open + 1, close - open - 1));
        }
    }
    return fmt::format("passages[{}]{} ({})", index, named, Engine::JsonTextPosition::Describe(text, start));
}

}  // namespace

Engine::Result<ParsedStory> ParserJSONToLevel::ParseJSONToLevel(std::string_view text,
                                                                std::string_view assetKey,
                                                                std::size_t readableAfter) {
    // An editor shows no byte-order mark, so positions are counted after it.
    if (constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF"; text.starts_with(byteOrderMark)) {
        text.remove_prefix(byteOrderMark.size());
    }
    auto parsed = Engine::JsonDocument::Parse(text, assetKey, readableAfter);
    if (!parsed) {
        const auto offset = Engine::JsonDocument::SyntaxErrorOffset(text);
        if (const auto passage = offset ? PassageOfError(text, *offset) : std::nullopt) {
            return Engine::Error{parsed.ErrorMessage() + ", in " + *passage, parsed.Code()};
        }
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
        return Engine::Error{
            fmt::format("{}: \"passages\" ({}) is not an array", assetKey,
                        Engine::JsonTextPosition::Describe(
                            text, Engine::JsonTextPosition::ValueOfMember(text, "passages")))};
    }

    story.levels.Reserve(passages.Size());
    std::size_t position = 0;
    for (Engine::JsonValue passage : passages.GetElements()) {
        if (!passage.IsObject()) {
            return Engine::Error{fmt::format("{}: {} is not an object", assetKey, PassageAt(text, position))};
        }
        Engine::JsonValue name = passage["name"];
        if (!name.IsString()) {
            return Engine::Error{
                fmt::format("{}: {} has no \"name\" text", assetKey, PassageAt(text, position))};
        }
        if (!story.levels.TryAdd(name.GetString(), passage)) {
            // Every earlier passage went in, so a passage's position in the map is its position in the array.
            std::size_t first = 0;
            while (story.levels.At(first).first != name.GetString()) {
                ++first;
            }
            return Engine::Error{fmt::format("{}: {} repeats the name \"{}\" of {}", assetKey,
                                             PassageAt(text, position), name.GetString(),
                                             PassageAt(text, first))};
        }
        ++position;
    }
    return story;
}

}  // namespace Game
