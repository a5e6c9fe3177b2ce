/*
 * Runs the scripted taps and writes passages as JSON lines while frames go by. A recording
 * callback runs after each frame and writes when the reporter's passage count has changed; after
 * settling, a second check writes the whole screen if there is no reporter. Analytics events
 * gather in a list between passages and are emptied into the next transcript entry.
 */
#include "engine/app/ScriptedFrontEnd.h"

#include <nlohmann/json.hpp>
#include <ostream>
#include <utility>

#include "engine/app/Runtime.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/ui/PassageReporter.h"
#include "engine/ui/ScreenReader.h"

namespace Engine {
namespace {

nlohmann::ordered_json Choices(Runtime& runtime) {
    nlohmann::ordered_json choices = nlohmann::ordered_json::array();
    for (const ScreenReader::ShownButton& button : ScreenReader::Buttons(runtime)) {
        choices.push_back(button.caption);
    }
    return choices;
}

}  // namespace

ScriptedFrontEnd::ScriptedFrontEnd(Runtime& runtime, std::ostream& output, ScriptedOptions options)
    : runtime_(runtime), output_(output), options_(std::move(options)), driver_(runtime, options_.settle) {
    // Events are gathered only for a transcript, since nothing else would empty the list.
    if (options_.transcript != nullptr) {
        runtime_.ProductAnalytics().ObserveEvents(
            [this](const std::string& name, const AnalyticsClient::Properties& properties) {
                events_.emplace_back(name, properties);
            });
    }
}

ScriptedFrontEnd::~ScriptedFrontEnd() {
    if (options_.transcript != nullptr) {
        // The observer holds this object's address, so it is replaced with an empty one before the
        // object goes.
        runtime_.ProductAnalytics().ObserveEvents({});
    }
}

const PassageReporter* ScriptedFrontEnd::Reporter() {
    // Searching the world looks at every component, and this is asked every frame: the reporter found is
    // kept while it is still there to be found.
    if (Component* kept = foundAlive_.Get();
        kept != nullptr && kept->GetObject().ActiveInHierarchy() && !kept->GetObject().IsPendingDestroy()) {
        return found_;
    }
    found_ = runtime_.FindObjectOfType<PassageReporter>();
    // The reporter type is reached through a cast to the component behind it; with no reporter
    // found the cast gives null, and the next call searches again.
    foundAlive_ = dynamic_cast<Component*>(found_);
    return found_;
}

void ScriptedFrontEnd::RecordReported() {
    const PassageReporter* reporter = Reporter();
    if (reporter != reporter_) {
        // A new scene's reporter counts from nothing.
        reporter_ = reporter;
        reported_ = 0;
    }
    // The count tells a new passage from the same one still showing, even if its text is
    // identical. If it rises by two within one frame, only the current passage is written.
    if (reporter == nullptr || reporter->PassagesShown() == reported_) {
        return;
    }
    reported_ = reporter->PassagesShown();
    PassageReporter::Report report = reporter->CurrentPassage();
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [name, text] : report.values) {
        values[name] = text;
    }
    nlohmann::ordered_json line{{"name", report.name},
                                {"speaker", report.speaker},
                                {"text", report.text},
                                {"choices", Choices(runtime_)},
                                {"values", values}};
    // Indent -1 keeps the object on one line, and bytes that aren't valid UTF-8 are replaced where
    // dump would otherwise throw. The flush lets a reader of the stream see each passage at once.
    output_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
    if (options_.transcript != nullptr) {
        nlohmann::ordered_json events = nlohmann::ordered_json::array();
        // The exchange leaves the list empty, so an event goes into one entry only. Events sent
        // before the first passage land in that passage's entry.
        for (const auto& [name, properties] : std::exchange(events_, {})) {
            nlohmann::ordered_json shown = nlohmann::ordered_json::object();
            for (const auto& [key, value] : properties) {
                shown[key] = value;
            }
            events.push_back({{"name", name}, {"properties", std::move(shown)}});
        }
        nlohmann::ordered_json entry{
            {"name", report.name},        {"text", report.text}, {"speaker", report.speaker},
            {"choices", line["choices"]}, {"hud", values},       {"events", std::move(events)}};
        *options_.transcript << entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n'
                             << std::flush;
    }
}

void ScriptedFrontEnd::RecordSettled() {
    if (Reporter() != nullptr) {
        return;
    }
    std::string screen = driver_.ScreenText();
    // The compared text includes the buttons, so a screen with the same labels but other choices
    // counts as new.
    if (screen == lastScreen_) {
        return;
    }
    lastScreen_ = screen;
    std::string text;
    for (const std::string& shown : ScreenReader::Texts(runtime_)) {
        text += (text.empty() ? "" : "\n") + shown;
    }
    nlohmann::ordered_json line{{"name", nullptr},
                                {"speaker", nullptr},
                                {"text", text},
                                {"choices", Choices(runtime_)},
                                {"values", nlohmann::ordered_json::object()}};
    output_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
}

void ScriptedFrontEnd::PlayAndSettle() {
    auto record = [this] { RecordReported(); };
    double until = runtime_.Time().unscaledTime + options_.seconds;
    // With 0 seconds this loop runs no frame and the settling below does all the waiting.
    while (runtime_.Time().unscaledTime < until) {
        runtime_.Frame();
        record();
    }
    // The callback goes along, so passages that appear while the screen settles are recorded as
    // they come.
    driver_.Settle(record);
    RecordSettled();
}

void ScriptedFrontEnd::Start() {
    PlayAndSettle();
}

Result<void> ScriptedFrontEnd::Play(const ScriptedOptions::Tap& tap) {
    auto record = [this] { RecordReported(); };
    // A pick of 1 or more wins over the caption. The callback also runs in the tap's own two
    // frames, where the next passage may already appear.
    auto tapped = tap.pick > 0 ? driver_.TapPick(tap.pick, record) : driver_.TapCaption(tap.caption, record);
    if (!tapped) {
        return tapped;
    }
    PlayAndSettle();
    return {};
}

Result<void> ScriptedFrontEnd::Run() {
    Start();
    for (const ScriptedOptions::Tap& tap : options_.taps) {
        // The first failed tap ends the run; lines written before it stay in the output.
        if (auto played = Play(tap); !played) {
            return played;
        }
    }
    return {};
}

}  // namespace Engine
