#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/model/Background.h"
#include "game/model/Character.h"
#include "game/model/IChangeableWithLevel.h"
#include "game/model/MainText.h"
#include "game/model/PlayerValues.h"
#include "game/model/SpeakingCharacter.h"
#include "game/story/LevelsData.h"

namespace Game::Model {

// Applies a passage of the store to the model's changeable values and records every member in the player's
// values. Nothing in the game calls ChangeLevel yet.
class LevelChanger : public Engine::Component {
public:
    Engine::Ref<LevelsData> levelsData;  // set when the scene is built
    // Made by Init, owned here.
    std::unique_ptr<Background> background;
    std::unique_ptr<Character> character;
    std::unique_ptr<SpeakingCharacter> speakingCharacter;
    std::unique_ptr<MainText> mainText;
    std::unique_ptr<PlayerValues> playerValues;
    // The changeable values by their ChangeKey; they point at the fields above.
    std::map<std::string, IChangeableWithLevel*, std::less<>> changeableWithLevel;

    // Builds the value holders and the registry; runs before the component's first frame.
    void Init();
    // Makes `levelName` the store's current passage (std::out_of_range when the store lacks it) and applies
    // its members in document order: the registered value of each key changes, and every member is recorded.
    void ChangeLevel(std::string_view levelName);

protected:
    void Start() override;
};

}  // namespace Game::Model
