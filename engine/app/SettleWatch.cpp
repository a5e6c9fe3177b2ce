#include "engine/app/SettleWatch.h"

#include <utility>

#include "engine/app/Runtime.h"
#include "engine/app/ScreenDriver.h"
#include "engine/tween/Tweener.h"

namespace Engine {

SettleWatch::SettleWatch(Runtime& runtime, SettleOptions options)
    : runtime_(runtime),
      options_(options),
      start_(runtime.Time().unscaledTime),
      stableSince_(start_),
      last_(ScreenDriver::ScreenText(ScreenReader::Read(runtime, kept_))),
      lastReading_(kept_.readings) {}

bool SettleWatch::Settled() {
    // One reading a frame, and only a screen that may have changed is read again: the texts tell whether
    // anything changed, the buttons whether a player can act.
    const ScreenReader::Reading& reading = ScreenReader::Read(runtime_, kept_);
    bool changed = false;
    if (kept_.readings != lastReading_) {
        lastReading_ = kept_.readings;
        std::string now = ScreenDriver::ScreenText(reading);
        changed = now != last_;
        last_ = std::move(now);
    }
    if (changed || runtime_.Tweens().ActiveCount() > 0) {
        stableSince_ = runtime_.Time().unscaledTime;
        return false;
    }
    return !reading.buttons.empty() && runtime_.Time().unscaledTime - stableSince_ >= options_.settleSeconds;
}

bool SettleWatch::TimedOut() const {
    return runtime_.Time().unscaledTime - start_ >= options_.longestWaitSeconds;
}

}  // namespace Engine
