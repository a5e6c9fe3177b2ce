#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/OrderedMap.h"
#include "engine/base/Result.h"
#include "engine/core/Component.h"
#include "engine/json/JsonDocument.h"
#include "engine/json/JsonValue.h"
#include "engine/sequence/Task.h"
#include "game/story/ParsedStory.h"

namespace Game {

// The passage store: every passage of the loaded story document by name, and the current passage. The
// parsed document lives as long as the store and is never changed; passage nodes are references into it.
class LevelsData : public Engine::Component {
public:
    // The asset keys of the two versions of the story document.
    static constexpr std::string_view newStoryKey = "ParsedJSON_New";
    static constexpr std::string_view oldStoryKey = "ParsedJSON_Old";

    // Passages by name, in document order; empty until the document has been loaded.
    Engine::OrderedMap<Engine::JsonValue> levels;
    // The current passage; missing until the first SetLevel.
    Engine::JsonValue currentLevel;

    // Loads the story version chosen by the remote value "story_version" and parses it into `levels`. A load
    // failure is logged and leaves the store empty; a document that does not parse, or has no "Start", fails
    // the operation.
    Engine::Task<> Init();

    // A name the store lacks is a failed result naming the passage, and changes nothing.
    Engine::Result<void> SetLevel(std::string_view levelLink);
    Engine::Result<Engine::JsonValue> GetLevel(std::string_view levelLink) const;
    // Fails before the first SetLevel.
    Engine::Result<Engine::JsonValue> GetCurrentLevel() const;

    // Takes the passages of a new text of the same document, the current passage staying current; fails,
    // changing nothing, when the new text lacks it.
    Engine::Result<void> Replace(ParsedStory story);

    // The asset key of the last Init, and whether that load failed.
    const std::string& AssetKey() const { return assetKey_; }
    bool LoadFailed() const { return loadFailed_; }

private:
    std::shared_ptr<const Engine::JsonDocument> document_;
    std::string currentName_;
    std::string assetKey_;
    bool loadFailed_ = false;
};

}  // namespace Game
