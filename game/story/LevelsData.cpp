#include "game/story/LevelsData.h"

#include <stdexcept>

#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/core/RuntimeContext.h"
#include "game/services/FirebaseAdapter.h"
#include "game/story/MissingPassageError.h"
#include "game/story/ParserJSONToLevel.h"

namespace Game {

Engine::Task<> LevelsData::Init() {
    std::string version = FirebaseAdapter::GetValue("story_version").StringValue();
    assetKey_ = version == "new" ? newStoryKey : oldStoryKey;
    loadFailed_ = false;
    auto loaded = co_await Context().Assets().LoadText(assetKey_);
    if (!loaded) {
        loadFailed_ = true;
        Engine::Log::Error("Не удалось загрузить текстовый ассет: " + assetKey_);
        co_return;
    }
    auto parsed = ParserJSONToLevel::ParseJSONToLevel(loaded.Value()->text, assetKey_);
    if (!parsed) {
        throw std::runtime_error(parsed.ErrorMessage());
    }
    document_ = std::move(parsed.Value().document);
    levels = std::move(parsed.Value().levels);
}

void LevelsData::SetLevel(std::string_view levelLink) {
    currentLevel = GetLevel(levelLink);
    currentName_ = levelLink;
}

Engine::JsonValue LevelsData::GetLevel(std::string_view levelLink) const {
    const Engine::JsonValue* passage = levels.Find(levelLink);
    if (passage == nullptr) {
        throw MissingPassageError(levelLink);
    }
    return *passage;
}

Engine::JsonValue LevelsData::GetCurrentLevel() const {
    if (currentLevel.IsMissing()) {
        throw MissingPassageError(currentName_);
    }
    return currentLevel;
}

ValueMap LevelsData::GetLevelDictionary(std::string_view levelLink) const {
    return BuildLevelDictionary(GetLevel(levelLink));
}

ValueMap LevelsData::GetCurrentLevelDictionary() const {
    return BuildLevelDictionary(GetCurrentLevel());
}

ValueMap LevelsData::BuildLevelDictionary(Engine::JsonValue passage) {
    ValueMap dictionary;
    // Room for the default "text" and for a few keys that conditional blocks add, so that resolution does
    // not move the entries.
    constexpr std::size_t keysBlocksAdd = 4;
    dictionary.Reserve(passage.Size() + keysBlocksAdd);
    for (auto [key, value] : passage.GetMembers()) {
        if (key == "if" || key == "info_links" || key == "links") {
            dictionary.Set(key, Value(value));
        } else {
            dictionary.Set(key, Value(value.TextForm()));
        }
    }
    return dictionary;
}

}  // namespace Game
