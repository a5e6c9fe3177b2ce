#include "engine/time/Pace.h"

#include <cassert>
#include <utility>

namespace Engine {
namespace {

// Set only while a step or a completion callback runs on this thread, so it carries nothing from one call,
// or one session, to the next.
thread_local std::shared_ptr<Pace> current;

}  // namespace

void Pace::SetSpeed(double speed, double now) {
    assert(speed > 0 && "a pace runs forwards; stop time with the time scale instead");
    if (speed == speed_) {
        return;
    }
    base_ = Time(now);
    anchor_ = TimeOf(parent_.get(), now);
    speed_ = speed;
}

const std::shared_ptr<Pace>& Pace::Current() {
    return current;
}

Pace::Scope::Scope(std::shared_ptr<Pace> pace) : previous_(std::exchange(current, std::move(pace))) {}

Pace::Scope::~Scope() {
    current = std::move(previous_);
}

}  // namespace Engine
