#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/ScreenDriver.h"
#include "engine/app/ScriptedOptions.h"
#include "engine/base/Result.h"
#include "engine/core/Ref.h"

namespace Engine {

class Component;
class PassageReporter;
class Runtime;

// Plays a fixed list of choices without a display and writes one line of JSON for every passage shown:
// {"name", "speaker", "text", "choices", "values"}, and with a transcript, one object more per passage with
// the analytics events sent since the one before: {"name", "text", "speaker", "choices", "hud", "events"}.
// The game's PassageReporter says when a passage has been shown and what it holds; without one, every settled
// screen that differs from the last is a passage, its text is every visible label and its name and speaker
// are null. Choices are always the buttons on screen.
class ScriptedFrontEnd {
public:
    ScriptedFrontEnd(Runtime& runtime, std::ostream& output, ScriptedOptions options);
    ~ScriptedFrontEnd();
    ScriptedFrontEnd(const ScriptedFrontEnd&) = delete;
    ScriptedFrontEnd& operator=(const ScriptedFrontEnd&) = delete;

    // Fails on the first choice that is not on the screen, naming it and what was shown.
    Result<void> Run();
    // What Run does before the first tap: the first `seconds` of play, then the wait for the screen.
    void Start();
    // One tap of Run and the play after it; fails as Run does.
    Result<void> Play(const ScriptedOptions::Tap& tap);

private:
    void PlayAndSettle();
    // The game's reporter on the screen, if any.
    const PassageReporter* Reporter();
    void RecordReported();
    void RecordSettled();

    Runtime& runtime_;
    std::ostream& output_;
    ScriptedOptions options_;
    ScreenDriver driver_;
    const PassageReporter* reporter_ = nullptr;  // the one whose passages are counted in `reported_`
    // What Reporter() found last, and the component it is, which tells whether it still lives.
    PassageReporter* found_ = nullptr;
    Ref<Component> foundAlive_;
    std::uint64_t reported_ = 0;
    std::string lastScreen_;
    // The analytics events logged since the last passage shown, for the transcript.
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> events_;
};

}  // namespace Engine
