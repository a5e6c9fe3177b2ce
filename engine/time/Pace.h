#pragma once

#include <memory>

namespace Engine {

// How fast one part of the game runs against scaled time. A staged sequence, the sequences its steps start
// and the tweens they start share one, so the whole part can be hurried or slowed at once. Its clock reads
// scaled time times the speed and stays continuous when the speed changes, so a wait or a tween under way
// goes on from where it is. At speed 1 from the start the clock reads scaled time exactly.
class Pace {
public:
    double Speed() const { return speed_; }
    // Runs at `speed` (above 0) from the scaled time `now` on.
    void SetSpeed(double speed, double now);
    // Seconds on this pace's clock at the scaled time `now`.
    double Time(double now) const { return base_ + (now - anchor_) * speed_; }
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
    double speed_ = 1;
    double base_ = 0;    // the clock's reading at `anchor_`
    double anchor_ = 0;  // scaled seconds of the last change of speed
};

}  // namespace Engine
