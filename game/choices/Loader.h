#pragma once

#include <memory>
#include <optional>

#include "engine/assets/TextAsset.h"
#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"
#include "engine/json/JsonDocument.h"
#include "engine/json/JsonValue.h"

namespace Game {

// Holds a story-shaped document given by the scene and hands out its passages.
class Loader : public Engine::Component, public Engine::SingleInstance<Loader> {
public:
    std::shared_ptr<const Engine::TextAsset> textAsset;

    // The "passages" of the text asset, parsed anew; nothing without an asset or when it does not parse
    // (logged). The node stays valid until the next Load.
    std::optional<Engine::JsonValue> Load();

protected:
    void Awake() override { ClaimInstance(*this, true); }

private:
    std::shared_ptr<const Engine::JsonDocument> document_;
};

}  // namespace Game
