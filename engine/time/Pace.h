#pragma once

#include <memory>
#include <utility>

namespace Engine {

// How fast one part of the game runs. A pace runs on the clock of the pace it follows (a staged sequence's
// follows the one of the step that started it), or on scaled time when it follows none, times its own
// speed; so hurrying a sequence hurries what its steps started, and not the other way round. Its clock stays
// continuous when a speed changes, so a wait or a tween under way goes on from where it is. At speed 1 from
// the start it reads its parent's clock exactly.
class Pace {
public:
    explicit Pace(std::shared_ptr<const Pace> parent = nullptr) : parent_(std::move(parent)) {}

    // Its own factor, on top of its parent's.
    double Speed() const { return speed_; }
    // Runs at `speed` (above 0) from the scaled time `now` on.
    void SetSpeed(double speed, double now);
    // Seconds on this pace's clock at the scaled time `now`.
    double Time(double now) const { return base_ + (TimeOf(parent_.get(), now) - anchor_) * speed_; }
    // The clock of `pace`, or scaled time itself when there is none.
    static double TimeOf(const Pace* pace, double now) { return pace != nullptr ? pace->Time(now) : now; }

    // The pace of the sequence step or tween completion running now, or null outside them. Starting a
    // sequence or a tween takes it from here.
    static const std::shared_ptr<Pace>& Current();

    // Makes a pace current for its lifetime, then puts back the one before.
    class Scope {
    public:
        explicit Scope(std::shared_ptr<Pace> pace);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::shared_ptr<Pace> previous_;
    };

private:
    std::shared_ptr<const Pace> parent_;
    double speed_ = 1;
    double base_ = 0;    // the clock's reading at `anchor_`
    double anchor_ = 0;  // the parent's clock at the last change of speed
};

}  // namespace Engine
