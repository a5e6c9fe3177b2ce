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
      last_(ScreenDriver::ScreenText(ScreenReader::Read(runtime))) {}

bool SettleWatch::Settled() {
    // One reading a frame: the texts tell whether anything changed, the buttons whether a player can act.
    ScreenReader::Reading reading = ScreenReader::Read(runtime_);
    std::string now = ScreenDriver::ScreenText(reading);
    if (now != last_ || runtime_.Tweens().ActiveCount() > 0) {
        stableSince_ = runtime_.Time().unscaledTime;
        last_ = std::move(now);
        return false;
    }
    return !reading.buttons.empty() && runtime_.Time().unscaledTime - stableSince_ >= options_.settleSeconds;
}

bool SettleWatch::TimedOut() const {
    return runtime_.Time().unscaledTime - start_ >= options_.longestWaitSeconds;
}

}  // namespace Engine
