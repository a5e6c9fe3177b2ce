#include "game/story/PassageScreen.h"

#include <utility>

#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/text/CompositeFormat.h"
#include "game/persistence/SaveLoader.h"
#include "game/presentation/Background.h"
#include "game/presentation/Character.h"
#include "game/story/NewMainViewController.h"
#include "game/story/PictureKey.h"
#include "game/story/SpeakerNames.h"

namespace Game {

void PassageScreen::SetMainText(NewMainViewController& c) {
    const auto formatted = Engine::FormatComposite(c.level.Text(), c.level.placeholders);
    for (const std::string& error : formatted.errors) {
        Engine::Log::Error("The text of the passage \"{}\": {}", c.level.Name(), error);
    }
    c.mainText->text = formatted.text;
}

void PassageScreen::SetNameText(NewMainViewController& c) {
    if (auto speaker = c.level.SpeakingCharacter()) {
        c.nameText->text = *speaker;
    } else if (auto characterKey = c.level.Character()) {
        c.nameText->text = SpeakerNames::NameOf(*characterKey);
    } else {
        c.nameText->text = SpeakerNames::unknown;
    }
}

std::string PassageScreen::PictureKey(std::string key, std::optional<std::string_view> own,
                                      std::string_view levelKey) {
    if (key.empty() && own) {
        key = std::string(*own);
    }
    if (auto saved = SavedPictureKey(key, *SaveLoader::GetFromSavedData())) {
        key = std::move(*saved);
        Engine::Log::Info("{} : {}", levelKey, key);
    }
    return key;
}

Engine::Task<> PassageScreen::SettingBackground(NewMainViewController& c, std::string backgroundKey) {
    if (backgroundKey.empty()) {
        co_return;
    }
    auto loaded = co_await c.GetRuntime().Assets().LoadPicture(backgroundKey);
    // A key without a picture shows the previous background again.
    if (loaded) {
        c.backgroundSprite = loaded.Value();
    }
    co_await c.background->SetBackground(c.backgroundSprite);
}

Engine::Task<> PassageScreen::SettingCharacter(NewMainViewController& c, std::string characterKey) {
    if (characterKey.empty()) {
        co_return;
    }
    // A chosen character's picture is already loaded; a map not supplied yet counts as empty.
    if (c._selectableCharacters && c._selectableCharacters->contains(characterKey)) {
        c.characterSprite = c._selectableCharacters->find(characterKey)->second;
    } else {
        auto loaded = co_await c.GetRuntime().Assets().LoadPicture(characterKey);
        if (loaded) {
            c.characterSprite = loaded.Value();
        }
    }
    co_await c.character->SetCharacterInScreen(c.characterSprite, std::string(c.level.Type()));
}

}  // namespace Game
