/*
 * Keeps a list of shared tween states and moves them on each Tick. Add records the target, its
 * lifetime token, the current pace and that pace's time; the returned Tween shares the state, so a
 * later change of ease or delay reaches the listed tween. Ending a tween marks its state and
 * completes its operation, and the entry stays listed until Tick or KillAll removes it.
 */
#include "engine/tween/Tweener.h"

#include <algorithm>

#include "engine/time/Pace.h"

namespace Engine {

struct TweenState {
    const void* target = nullptr;
    std::weak_ptr<const void> targetLifetime;
    // The pace of whatever started it; its times are on that pace's clock.
    std::shared_ptr<Pace> pace;
    double startTime = 0;
    double delay = 0;
    double duration = 0;
    Ease ease = Ease::OutQuad;
    // Reads the start value and returns the function kept in `apply`; called at the first step, or
    // on finishing if there was none.
    std::function<std::function<void(float)>()> begin;
    std::function<void(float)> apply;
    std::function<void()> onComplete;
    AsyncOperation<bool> completion;
    bool ended = false;

    // Marks the tween before completing it, so code run by the completion finds it inactive.
    void End(bool completed) {
        ended = true;
        completion.Complete(completed);
    }
    void Finish() {
        // A tween killed with completion during its delay has not begun yet, so its setter is made
        // here.
        if (!apply) {
            apply = begin();
        }
        apply(1.0f);
        if (onComplete) {
            // What the callback starts keeps this tween's pace.
            Pace::Scope paced(pace);
            onComplete();
        }
        End(true);
    }
};

// The delay counts from the tween's start, not from this call: started at 10 with a delay of 2, it
// begins at 12. Needs a Tween that has a state.
Tween& Tween::SetDelay(double seconds) {
    state_->delay = seconds;
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    state_->ease = ease;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    state_->onComplete = std::move(callback);
    return *this;
}

bool Tween::IsActive() const {
    return state_ && !state_->ended;
}

void Tween::Kill(bool complete) {
    if (!IsActive()) {
        return;
    }
    if (complete) {
        state_->Finish();
    } else {
        state_->End(false);
    }
}

AsyncOperation<bool> Tween::Completion() const {
    return state_ ? state_->completion : AsyncOperation<bool>::Completed(false);
}

Tweener::~Tweener() {
    KillAll();
}

Tween Tweener::Add(const Tracked& target, double duration, Begin begin) {
    auto state = std::make_shared<TweenState>();
    state->target = &target;
    state->targetLifetime = target.LifetimeToken();
    state->pace = Pace::Current();
    state->startTime = Pace::TimeOf(state->pace.get(), now_);
    state->duration = duration;
    state->begin = std::move(begin);
    tweens_.push_back(state);
    return Tween(state);
}

void Tweener::KillTweensOf(const Tracked& target) {
    for (const auto& tween : tweens_) {
        if (tween->target == &target && !tween->ended) {
            tween->End(false);
        }
    }
}

void Tweener::KillAll() {
    // Swapping the list out first means a tween added during the loop joins the new list, not the
    // one being walked.
    for (const auto& tween : std::exchange(tweens_, {})) {
        if (!tween->ended) {
            tween->End(false);
        }
    }
}

std::size_t Tweener::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& tween) { return !tween->ended; }));
}

std::optional<double> Tweener::SecondsUntilDue() const {
    std::optional<double> soonest;
    for (const auto& tween : tweens_) {
        if (tween->ended) {
            continue;
        }
        const double paceNow = Pace::TimeOf(tween->pace.get(), now_);
        // Pace seconds per scaled second: 3 pace seconds left at a rate of 2 are 1.5 scaled
        // seconds.
        const double rate = Pace::TimeOf(tween->pace.get(), now_ + 1) - paceNow;
        const double toBegin = tween->startTime + tween->delay - paceNow;
        const double left = rate > 0 && toBegin > 0 ? toBegin / rate : 0.0;
        soonest = std::min(soonest.value_or(left), left);
    }
    return soonest;
}

void Tweener::Tick() {
    // Same tolerance as the scheduler's waits, so a 0.5 s tween has ended when a 0.5 s wait begun with it
    // ends.
    constexpr double tolerance = 1e-7;
    // Callbacks may start new tweens; those join the list and first move on the next frame.
    std::vector<std::shared_ptr<TweenState>> running = tweens_;
    for (const auto& tween : running) {
        if (tween->ended) {
            continue;
        }
        if (tween->targetLifetime.expired()) {
            tween->End(false);
            continue;
        }
        double elapsed = Pace::TimeOf(tween->pace.get(), now_) - tween->startTime - tween->delay;
        if (elapsed < -tolerance) {
            continue;
        }
        // A duration of 0 ends here, so the division below never sees it.
        if (elapsed >= tween->duration - tolerance) {
            tween->Finish();
            continue;
        }
        if (!tween->apply) {
            tween->apply = tween->begin();
        }
        auto progress = static_cast<float>(std::max(elapsed, 0.0) / tween->duration);
        tween->apply(Evaluate(tween->ease, progress));
    }
    // Erases from the live list, not the copy, so running tweens added by callbacks stay.
    std::erase_if(tweens_, [](const auto& tween) { return tween->ended; });
}

}  // namespace Engine
