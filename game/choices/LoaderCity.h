#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"
#include "engine/json/JsonDocument.h"
#include "engine/json/JsonValue.h"

namespace Game {

// Holds the city document given by the scene and looks values up in it by a path of keys.
class LoaderCity : public Engine::Component, public Engine::SingleInstance<LoaderCity> {
public:
    std::shared_ptr<const Engine::TextAsset> textAsset;

    // The node at the end of `path` (at least one key), parsed anew at every call; a missing key gives the
    // missing node. Nothing without an asset or when it does not parse (logged). The node stays valid until
    // the next Get.
    std::optional<Engine::JsonValue> Get(const std::vector<std::string>& path);

protected:
    // Claims the instance, then reads the first building's picture name.
    void Awake() override;

private:
    std::shared_ptr<const Engine::JsonDocument> document_;
};

}  // namespace Game
