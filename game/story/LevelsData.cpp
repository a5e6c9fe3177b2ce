/*
 * Chooses, loads and parses the story document, then answers lookups of passages by name. Init
 * fills `levels` and `document_`; SetLevel copies one passage into `currentLevel` and remembers
 * its name, by which Replace finds it again in a new text. Lookups and Replace report an unknown
 * name as a failed result, while Init throws for a document it cannot use.
 */
#include "game/story/LevelsData.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/core/RuntimeContext.h"
#include "game/services/FirebaseAdapter.h"
#include "game/story/ParserJSONToLevel.h"
#include "game/story/PassageRoles.h"

namespace Game {
namespace {

Engine::Error MissingPassage(std::string_view name) {
    return Engine::Error{"The passage \"" + std::string(name) + "\" is not in the story"};
}

}  // namespace

Engine::Task<> LevelsData::Init() {
    std::string version = FirebaseAdapter::GetValue("story_version").StringValue();
    // Any remote value other than exactly "new", an empty one included, selects the old story.
    assetKey_ = version == "new" ? newStoryKey : oldStoryKey;
    loadFailed_ = false;
    auto loaded = co_await Context().Assets().LoadText(assetKey_);
    if (!loaded) {
        loadFailed_ = true;
        Engine::Log::Error("Не удалось загрузить текстовый ассет: " + assetKey_);
        co_return;
    }
    const std::string& text = loaded.Value()->text;
    auto parsed = ParserJSONToLevel::ParseJSONToLevel(text, assetKey_, text.capacity() - text.size());
    if (!parsed) {
        throw std::runtime_error(parsed.ErrorMessage());
    }
    // Play begins, and every restart goes, there: without it the game would show a screen with no passage.
    if (!parsed.Value().levels.Contains(startPassage)) {
        throw std::runtime_error(
            fmt::format("{}: the story has no passage \"{}\", where play begins", assetKey_, startPassage));
    }
    // Stored after both checks, so a document that fails them leaves the passages held before in
    // place.
    document_ = std::move(parsed.Value().document);
    levels = std::move(parsed.Value().levels);
}

Engine::Result<void> LevelsData::Replace(ParsedStory story) {
    const Engine::JsonValue* current = nullptr;
    // An empty name means no passage has been set yet, so there is nothing the new text has to
    // contain.
    if (!currentName_.empty()) {
        current = story.levels.Find(currentName_);
        if (current == nullptr) {
            return MissingPassage(currentName_);
        }
    }
    // `current` points into `story.levels`, so the passage is copied before that map is moved
    // away.
    if (current != nullptr) {
        currentLevel = *current;
    }
    document_ = std::move(story.document);
    levels = std::move(story.levels);
    return {};
}

Engine::Result<void> LevelsData::SetLevel(std::string_view levelLink) {
    auto passage = GetLevel(levelLink);
    if (!passage) {
        return passage.Failure();
    }
    // Reached after the lookup has succeeded, so the passage and its name change together or not
    // at all.
    currentLevel = passage.Value();
    currentName_ = levelLink;
    return {};
}

Engine::Result<Engine::JsonValue> LevelsData::GetLevel(std::string_view levelLink) const {
    const Engine::JsonValue* passage = levels.Find(levelLink);
    if (passage == nullptr) {
        return MissingPassage(levelLink);
    }
    return *passage;
}

Engine::Result<Engine::JsonValue> LevelsData::GetCurrentLevel() const {
    if (currentLevel.IsMissing()) {
        return MissingPassage(currentName_);
    }
    return currentLevel;
}

}  // namespace Game
