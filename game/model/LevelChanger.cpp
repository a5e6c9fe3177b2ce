/*
 * Builds the model's value holders and feeds story passages into them. Init makes the holders and
 * a registry from key to holder; ChangeLevel then walks the members of the requested passage,
 * offers each to the holder registered under its key, if there is one, and records it in the
 * player's values. Init must run first, because ChangeLevel works on what it made.
 */
#include "game/model/LevelChanger.h"

#include <stdexcept>
#include <string>

namespace Game::Model {

void LevelChanger::Start() { Init(); }

void LevelChanger::Init() {
    std::map<std::string, IChangeableWithLevel*, std::less<>> registry;
    background = std::make_unique<Background>();
    registry.emplace(Background::ChangeKey(), background.get());
    character = std::make_unique<Character>();
    registry.emplace(Character::ChangeKey(), character.get());
    speakingCharacter = std::make_unique<SpeakingCharacter>();
    registry.emplace(SpeakingCharacter::ChangeKey(), speakingCharacter.get());
    // Replaces the whole registry, so after a repeated Init it holds no pointer to a holder that
    // was replaced above.
    changeableWithLevel = std::move(registry);
    mainText = std::make_unique<MainText>();
    playerValues = std::make_unique<PlayerValues>();
}

void LevelChanger::ChangeLevel(std::string_view levelName) {
    // Init makes this field last, so once it is set the registry and the other holders exist too.
    if (!playerValues) {
        throw std::logic_error("LevelChanger: ChangeLevel(\"" + std::string(levelName) +
                               "\") was called before Init");
    }
    if (auto made = levelsData->SetLevel(levelName); !made) {
        throw std::out_of_range(made.ErrorMessage());
    }
    for (auto [key, value] : levelsData->GetCurrentLevel().Value().GetMembers()) {
        if (auto found = changeableWithLevel.find(key); found != changeableWithLevel.end()) {
            found->second->TryChange(value, {});
        }
        playerValues->SetValue(key, value);
    }
}

}  // namespace Game::Model
