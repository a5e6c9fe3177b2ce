/*
 * Puts the controller's current level on the screen by writing its texts into the controller's
 * text objects and having its pictures loaded and shown. The text steps finish within the call,
 * while the two picture steps are coroutines that wait for the load and then for the stage. The
 * sprites last loaded are kept in the controller, which is what lets a failed load fall back on
 * the earlier picture.
 */
#include "game/story/PassageScreen.h"

#include <utility>

#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/core/RuntimeContext.h"
#include "engine/text/CompositeFormat.h"
#include "game/persistence/SaveLoader.h"
#include "game/presentation/Background.h"
#include "game/presentation/Character.h"
#include "game/story/NewMainViewController.h"
#include "game/story/PictureKey.h"
#include "game/story/SpeakerNames.h"

namespace Game {

void PassageScreen::SetMainText(NewMainViewController& controller) {
    const auto formatted = controller.MainText();
    for (const std::string& error : formatted.errors) {
        Engine::Log::Error("The text of the passage \"{}\": {}", controller.level.Name(), error);
    }
    controller.mainText->text = formatted.text;
}

void PassageScreen::SetNameText(NewMainViewController& controller) {
    if (auto speaker = controller.level.SpeakingCharacter()) {
        controller.nameText->text = *speaker;
    } else if (auto characterKey = controller.level.Character()) {
        // The lookup is given the key as the passage has it, without the replacement that
        // PictureKey makes from the saved data.
        controller.nameText->text = SpeakerNames::NameOf(*characterKey);
    } else {
        controller.nameText->text = SpeakerNames::unknown;
    }
}

std::string PassageScreen::PictureKey(std::string key, std::optional<std::string_view> own,
                                      std::string_view levelKey) {
    // A passed key wins over the passage's own. With `key` empty, `own` "hero" and "anna" saved
    // under "hero", the result is "anna"; with both empty the result stays empty, and the picture
    // steps then do nothing.
    if (key.empty() && own) {
        key = std::string(*own);
    }
    if (auto saved = SavedPictureKey(key, *SaveLoader::GetFromSavedData())) {
        key = std::move(*saved);
        Engine::Log::Info("{} : {}", levelKey, key);
    }
    return key;
}

// The key is taken by value so that it lives in the coroutine and stays valid across the waits;
// the controller is only referenced and has to outlive them.
Engine::Task<> PassageScreen::SettingBackground(NewMainViewController& controller,
                                                std::string backgroundKey) {
    if (backgroundKey.empty()) {
        co_return;
    }
    auto loaded = co_await controller.Context().Assets().LoadPicture(backgroundKey);
    // A key without a picture shows the previous background again.
    if (loaded) {
        controller.backgroundSprite = loaded.Value();
    }
    co_await controller.background->SetBackground(controller.backgroundSprite);
}

Engine::Task<> PassageScreen::SettingCharacter(NewMainViewController& controller, std::string characterKey) {
    if (characterKey.empty()) {
        co_return;
    }
    // A chosen character's picture is already loaded; a map not supplied yet counts as empty.
    if (controller._selectableCharacters && controller._selectableCharacters->contains(characterKey)) {
        controller.characterSprite = controller._selectableCharacters->find(characterKey)->second;
    } else {
        auto loaded = co_await controller.Context().Assets().LoadPicture(characterKey);
        if (loaded) {
            controller.characterSprite = loaded.Value();
        } else {
            // A typo in a story must not stop the passage: the stage keeps what it showed.
            Engine::Log::Warning(
                "The passage \"{}\" names the character picture \"{}\", which cannot be loaded: {}",
                controller.level.Name(), characterKey, loaded.ErrorMessage());
        }
    }
    if (!controller.characterSprite) {
        co_return;  // nothing was ever shown, so the stage stays empty
    }
    // After a failed load this is the sprite of an earlier passage, sent again with the current
    // level's type.
    co_await controller.character->SetCharacterInScreen(controller.characterSprite,
                                                        std::string(controller.level.Type()));
}

}  // namespace Game
