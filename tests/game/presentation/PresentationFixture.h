#pragma once

#include <memory>
#include <string>

#include "engine/assets/Picture.h"
#include "engine/core/RectTransform.h"
#include "engine/sequence/Task.h"
#include "engine/tween/Ease.h"
#include "game/presentation/detail/StartPassage.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TempDirectory.h"

namespace Testing {

// A runtime with a current passage and a picture catalogue holding "smile" and
// "frown", whose files any bytes decode into a 1 x 1 picture, and "broken", whose file does not decode.
class PresentationFixture : public RuntimeFixture {
protected:
    PresentationFixture();

    // A picture that is not in the catalogue, named `name`.
    static std::shared_ptr<const Engine::Picture> MakePicture(const std::string& name);
    // The catalogue's own picture object for `key`, loaded (and so cached) through the catalogue.
    std::shared_ptr<const Engine::Picture> CataloguePicture(const std::string& key);

    void OnPassage(const std::string& name) { passage_ = name; }
    // What the story hands the stage: whether the passage of the last OnPassage is "Start".
    Game::detail::StartPassage StartPassage() {
        return [this] { return passage_ == "Start"; };
    }

    // Starts `task` and steps frames until it has finished: 0 when it finished at once.
    int FramesUntilDone(Engine::Task<> task);

    // Where a tween of `ease` from `from` to `to` over `frames` frames is after `elapsed` frames.
    static float Eased(float from, float to, Engine::Ease ease, int elapsed, int frames);

private:
    std::string passage_;
    TempDirectory content_;
};

}  // namespace Testing
