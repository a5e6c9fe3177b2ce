/*
 * Spreads each tap over several calls of AfterFrame: one aims and presses, the next releases,
 * another starts a watch, and later ones ask it until the screen settles or times out. The
 * optional press point and watch tell which step is due.
 */
#include "engine/app/ScriptPlayer.h"

#include <utility>

#include "engine/app/Runtime.h"
#include "engine/input/PointerInput.h"

namespace Engine {

ScriptPlayer::ScriptPlayer(Runtime& runtime, std::vector<ScriptedOptions::Tap> taps, SettleOptions settle)
    : runtime_(runtime), taps_(std::move(taps)), settle_(settle), driver_(runtime, settle) {}

bool ScriptPlayer::AfterFrame() {
    if (!outcome_) {
        return false;
    }
    if (pressed_) {
        runtime_.Pointer().Release(*pressed_);
        pressed_.reset();
        return true;
    }
    if (!watch_) {
        // The screen as the press and release left it, as ScreenDriver's Settle starts from.
        watch_.emplace(runtime_, settle_);
        return true;
    }
    if (!watch_->Settled() && !watch_->TimedOut()) {
        return true;
    }
    // Reached only after the wait, so the last tap's screen gets its time too.
    if (next_ == taps_.size()) {
        return false;
    }
    const ScriptedOptions::Tap& tap = taps_[next_++];
    auto aimed = tap.pick > 0 ? driver_.AimAtPick(tap.pick) : driver_.AimAtCaption(tap.caption);
    if (!aimed) {
        outcome_ = aimed.Failure();
        return false;
    }
    runtime_.Pointer().Press(aimed.Value());
    pressed_ = aimed.Value();
    watch_.reset();
    return true;
}

}  // namespace Engine
