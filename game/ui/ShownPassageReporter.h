#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RequiredReferences.h"
#include "engine/sequence/Task.h"
#include "engine/ui/Label.h"
#include "engine/ui/PassageReporter.h"

namespace Game {

class Mediator;

// Tells recorded runs what the game scene shows: a passage counts as shown once the story's move or
// resume has ended and nothing on the screen moves any more; the report reads the scene's own labels.
// A move can begin and end within one frame (a tap's Update starts it, and its one wait for the next frame
// ends in that frame's sequences), so the story is watched in both halves of every frame.
class ShownPassageReporter : public Engine::Component, public Engine::PassageReporter {
public:
    Engine::Ref<Mediator> mediator;
    Engine::Ref<Engine::Label> mainText;
    Engine::Ref<Engine::Label> nameText;

    std::uint64_t PassagesShown() const override { return shown_; }
    Report CurrentPassage() const override;
    // Where the value labels outside the menu meet: the HUD's own object.
    const Engine::Object* HeadsUpDisplay() const override;

protected:
    void RequireReferences(Engine::RequiredReferences& required) const override;
    void Start() override;
    void Update(const Engine::FrameTime& time) override;

private:
    // Whether the story's move or resume is bringing a passage in.
    bool PassageComing() const;
    // Resumes first among each frame's sequences, before a move begun in that frame's Update can end.
    Engine::Task<> WatchSequences();

    std::uint64_t shown_ = 0;
    bool pending_ = false;  // a move or resume has run since the last passage counted
};

}  // namespace Game
