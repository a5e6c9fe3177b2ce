#pragma once

#include <memory>
#include <string_view>

#include "engine/base/Result.h"
#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"
#include "engine/json/JsonDocument.h"
#include "engine/json/JsonValue.h"
#include "engine/sequence/Task.h"

namespace Game {

// Holds the info document of the story version: loaded at the first request, then kept for the whole run,
// so a later change of the remote version does not swap it. A failed load is tried again at the next one.
class LoaderInfo : public Engine::Component, public Engine::SingleInstance<LoaderInfo> {
public:
    static constexpr std::string_view newInfoKey = "JSON_Info_New";
    static constexpr std::string_view oldInfoKey = "JSON_Info_Old";

    // Empty until the first successful load.
    std::shared_ptr<const Engine::JsonDocument> _jsonData;

    // The document's "passages" array; fails with the load's error when there is no document.
    Engine::Task<Engine::Result<Engine::JsonValue>> Load();

protected:
    void Awake() override;

private:
    // Logs a catalogue failure itself; a document that does not parse is only returned.
    Engine::Task<Engine::Result<std::shared_ptr<const Engine::JsonDocument>>> LoadJsonData();
};

}  // namespace Game
