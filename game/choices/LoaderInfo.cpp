/*
 * Picks one of two info documents by the value of "story_version", loads its text from the asset
 * catalogue and parses it. Load goes through LoadJsonData only while _jsonData is empty, then
 * answers from the kept document.
 */
#include "game/choices/LoaderInfo.h"

#include <string>

#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/core/RuntimeContext.h"
#include "game/services/FirebaseAdapter.h"

namespace Game {

void LoaderInfo::Awake() {
    ClaimInstance(*this, true);
}

Engine::Task<Engine::Result<Engine::JsonValue>> LoaderInfo::Load() {
    if (!_jsonData) {
        auto loaded = co_await LoadJsonData();
        if (!loaded) {
            co_return loaded.Failure();
        }
        _jsonData = std::move(loaded).Value();
    }
    co_return _jsonData->Root()["passages"];
}

Engine::Task<Engine::Result<std::shared_ptr<const Engine::JsonDocument>>> LoaderInfo::LoadJsonData() {
    // Any value other than exactly "new", an empty one included, selects the old document.
    const std::string key(FirebaseAdapter::GetValue("story_version").StringValue() == "new" ? newInfoKey
                                                                                            : oldInfoKey);
    auto loaded = co_await Context().Assets().LoadText(key);
    if (!loaded) {
        const std::string message = "Не удалось загрузить текстовый ассет: " + key;
        Engine::Log::Error(message);
        // The message is replaced, but the catalogue's error code is passed on to the caller.
        co_return Engine::Error{message, loaded.Code()};
    }
    // A load can succeed and still carry a null asset, which must not reach the parse below.
    if (loaded.Value() == nullptr) {
        const std::string message = "Текстовый ассет пустой: " + key;
        Engine::Log::Error(message);
        co_return Engine::Error::Absent(message);
    }
    co_return Engine::JsonDocument::Parse(loaded.Value()->text, key);
}

}  // namespace Game
