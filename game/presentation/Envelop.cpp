/*
 * Fills and switches the envelope's two views and scales its panel, with one shared step for
 * growing and shrinking. Tap swaps the views without touching the scale, and Close touches only
 * the scale, so each Open has to set the views afresh.
 */
#include "game/presentation/Envelop.h"

#include "engine/core/RuntimeContext.h"
#include "engine/tween/RectTweens.h"
#include "game/choices/StringExtensions.h"

namespace Game {

std::string Envelop::Message(float amount) {
    return "Your project\ngenerated\n$" + StringExtensions::ToMBT(amount) + " in sales!\nKeep it up!";
}

void Envelop::RequireReferences(Engine::RequiredReferences& required) const {
    required.Require("envelopPanel", envelopPanel);
    required.Require("open", open);
    required.Require("close", close);
    required.Require("text", text);
}

void Envelop::Start() {
    ClaimInstance(*this, true);
}

void Envelop::Open(float amount) {
    // Undoes an earlier Tap, which leaves the opened view active.
    open->SetActive(false);
    close->SetActive(true);
    text->text = Message(amount);
    ScaleTo(1);
}

void Envelop::Tap() {
    open->SetActive(true);
    close->SetActive(false);
}

void Envelop::Close() {
    ScaleTo(0);
}

void Envelop::ScaleTo(float scale) {
    Engine::Tweener& tweens = Context().Tweens();
    // A close during the opening (or the reverse) takes over from where the panel is.
    tweens.KillTweensOf(*envelopPanel);
    Engine::TweenScale(tweens, *envelopPanel, scale, scaleSeconds);
}

}  // namespace Game
