#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/SingleInstance.h"
#include "engine/ui/Label.h"

namespace Game {

// The pop-up envelope that announces sales money: it opens closed, and a tap shows the message. The one
// envelope survives scene changes.
class Envelop : public Engine::Component, public Engine::SingleInstance<Envelop> {
public:
    static constexpr double scaleSeconds = 0.5;

    // Set in the scene.
    Engine::Ref<Engine::RectTransform> envelopPanel;  // scaled to show and hide the envelope
    Engine::Ref<Engine::Object> open;                 // the opened envelope
    Engine::Ref<Engine::Object> close;                // the closed envelope
    Engine::Ref<Engine::Label> text;                  // the message

    // The message for `amount` of sales, in the short money format.
    static std::string Message(float amount);

    // Shows the closed envelope with the message for `amount` inside and scales the panel up to 1.
    void Open(float amount);
    // Opens the envelope: the message shows.
    void Tap();
    // Scales the panel down to 0; the two views stay as they are.
    void Close();

protected:
    void RequireReferences(Engine::RequiredReferences& required) const override;
    void Start() override;

private:
    void ScaleTo(float scale);
};

}  // namespace Game
