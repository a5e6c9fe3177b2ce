#pragma once

#include <functional>
#include <string>

#include "engine/app/SettleOptions.h"
#include "engine/base/Result.h"
#include "engine/base/Vector2.h"
#include "engine/ui/ScreenReader.h"

namespace Engine {

class Runtime;

// Plays the game as a player would without a display: runs frames until the screen settles, and taps
// buttons through the pointer. Time runs on the runtime's clock as fast as it can, so animations are
// stepped through, never waited for. Shared by the console, the scripted run and the screenshot command.
class ScreenDriver {
public:
    using FrameHook = std::function<void()>;

    explicit ScreenDriver(Runtime& runtime, SettleOptions options = {})
        : runtime_(runtime), options_(options) {}

    // Runs frames until the screen settles; a screen without buttons waits up to the longest wait for
    // something to happen. `afterFrame` runs after every frame.
    void Settle(const FrameHook& afterFrame = {});
    // A press at the point in one frame and its release in the next.
    void Tap(Vector2 canvasPoint, const FrameHook& afterFrame = {});
    // Taps a button the screen reader found, scrolling its list to it first when it is out of view.
    void TapButton(const ScreenReader::ShownButton& button, const FrameHook& afterFrame);
    // Where a tap reaches the shown button with this caption, its list scrolled to it first; the error names
    // the caption and the buttons shown.
    Result<Vector2> AimAtCaption(const std::string& caption);
    // The same for the `pick`-th button shown, counting from 1 in screen order.
    Result<Vector2> AimAtPick(int pick);
    // Taps the shown button with this caption; the error names the caption and the buttons shown.
    Result<void> TapCaption(const std::string& caption, const FrameHook& afterFrame = {});
    // Taps the `pick`-th button shown, counting from 1 in screen order; the error names the number and the
    // buttons shown.
    Result<void> TapPick(int pick, const FrameHook& afterFrame = {});
    // Runs frames until the button with this caption is on the screen and still (its place unchanged and
    // nothing animating for the settle time), then taps it; fails as TapCaption does once
    // `longestWaitSeconds` of game time have passed without that.
    Result<void> TapCaptionWhenStill(const std::string& caption, double longestWaitSeconds,
                                     const FrameHook& afterFrame = {});
    // The screen as text: every visible label without tags, then the buttons, numbered from 1.
    std::string ScreenText() const;
    static std::string ScreenText(const ScreenReader::Reading& reading);

private:
    void Frame(const FrameHook& afterFrame);

    Runtime& runtime_;
    SettleOptions options_;
};

}  // namespace Engine
