#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/assets/Picture.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RequiredReferences.h"
#include "engine/sequence/Task.h"
#include "engine/ui/Image.h"
#include "game/presentation/detail/StartPassage.h"

namespace Game {

// The character stage: a picture on the left and one on the right that slide in and out past the screen's
// edges, and a second right-hand image over which the right picture crossfades to another one. Positions are
// horizontal anchored positions in the parent's layout units; only that coordinate ever moves.
class Character : public Engine::Component {
public:
    // Set in the scene. `rightSecond` never moves and stays transparent between crossfades, so it has to sit
    // over the right picture's on-stage place.
    Engine::Ref<Engine::Image> right;
    Engine::Ref<Engine::Image> rightSecond;
    Engine::Ref<Engine::Image> left;
    // The name of the picture last brought on stage by SetCharacterInScreen, or the type last given to
    // SetCharacter; unset when the scene opens.
    std::optional<std::string> pastType;
    // Whether the story is on "Start"; handed over by the scene controller.
    detail::StartPassage onStartPassage;

    static constexpr float rightXPositionBehindScreen = 1500;
    static constexpr float leftXPositionBehindScreen = -1000;
    static constexpr float rightXPositionInScreen = 50;
    static constexpr float leftXPositionInScreen = -50;

    // Slides both pictures off stage (0.5 s), unless `type` is what was last brought on stage; on the passage
    // "Start" they always leave.
    Engine::Task<> SetCharacterOutScreen(std::string type);
    // Puts `picture` on the left for the type "left", on the right for any other, and slides it on stage
    // (0.5 s). `picture` must be set.
    Engine::Task<> SetCharacterInScreen(std::shared_ptr<const Engine::Picture> picture, std::string type);
    // Crossfades the right picture (0.5 s) to the picture of the asset key `type`; an empty key or a failed
    // load fades to whatever `rightSecond` already holds.
    Engine::Task<> AnimatingCharacter(std::string type);
    // Stops the slides under way and swaps in one go: the side the picture goes to ("you" is the left) slides
    // out, takes the picture and slides back in, while the other side slides out. Returns at once.
    void SetCharacter(std::shared_ptr<const Engine::Picture> picture, std::string type);

    // Loads the picture of `characterKey` into `image` and finishes once it is there; an empty key finishes
    // at once and a failed load leaves the image as it was, without a report. Used by AnimatingCharacter.
    Engine::Task<> SettingCharacter(Engine::Ref<Engine::Image> image, std::string characterKey);

protected:
    void RequireReferences(Engine::RequiredReferences& required) const override;
};

}  // namespace Game
