/*
 * Parses the city document on each lookup and walks down from its root one key at a time; Awake
 * makes one such lookup and logs what it finds.
 */
#include "game/choices/LoaderCity.h"

#include <cassert>

#include "engine/base/Log.h"
#include "game/choices/detail/ParseTextAsset.h"

namespace Game {

void LoaderCity::Awake() {
    ClaimInstance(*this, true);
    if (auto building = Get({"city_1", "building_1", "BuildingOptions", "BuildingImageName"})) {
        Engine::Log::Debug("The first building's picture is \"" + building->TextForm() + "\"");
    }
}

std::optional<Engine::JsonValue> LoaderCity::Get(const std::vector<std::string>& path) {
    assert(!path.empty() && "LoaderCity::Get needs at least one key");
    document_ = detail::ParseTextAsset(textAsset);
    if (!document_) {
        return std::nullopt;
    }
    Engine::JsonValue node = document_->Root();
    for (const std::string& key : path) {
        // A missing node can be indexed again, so the walk needs no check at each step.
        node = node[key];
    }
    return node;
}

}  // namespace Game
