#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Vector2.h"
#include "engine/core/Tracked.h"
#include "engine/tween/Tween.h"

namespace Engine {

// Runs every value animation of the runtime on scaled time (a time scale of 0 freezes them). A tween started
// by a sequence's step, or by the completion of a tween, runs at that one's pace. A tween ends by itself
// when its target is destroyed.
class Tweener {
public:
    Tweener() = default;
    ~Tweener();
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    // Animates through `set` from the value `get` reads when the tween begins to `to`, over `duration`
    // seconds, with out-quad unless told otherwise.
    template <class V>
    Tween To(const Tracked& target, std::function<V()> get, std::function<void(V)> set, V to,
             double duration) {
        return Add(target, duration,
                   [get = std::move(get), set = std::move(set), to]() -> std::function<void(float)> {
                       V from = get();
                       return [set, from, to](float progress) { set(Lerp(from, to, progress)); };
                   });
    }

    // Kills every running tween of `target`, without completing them.
    void KillTweensOf(const Tracked& target);
    void KillAll();
    std::size_t ActiveCount() const;
    // Scaled seconds from the frame's time until a tween next moves: 0 while one runs, the rest of the
    // soonest delay while all wait to begin, none without tweens.
    std::optional<double> SecondsUntilDue() const;

    // The runtime's frame steps: the time is set at the start of a frame, and the tweens advance after
    // Update.
    void SetTime(double now) { now_ = now; }
    void Tick();

    static float Lerp(float from, float to, float progress) { return from + (to - from) * progress; }
    static Vector2 Lerp(Vector2 from, Vector2 to, float progress) {
        return {Lerp(from.x, to.x, progress), Lerp(from.y, to.y, progress)};
    }
    static Color Lerp(Color from, Color to, float progress) {
        return {Lerp(from.r, to.r, progress), Lerp(from.g, to.g, progress), Lerp(from.b, to.b, progress),
                Lerp(from.a, to.a, progress)};
    }

private:
    using Begin = std::function<std::function<void(float)>()>;
    Tween Add(const Tracked& target, double duration, Begin begin);

    std::vector<std::shared_ptr<TweenState>> tweens_;
    double now_ = 0;
};

}  // namespace Engine
