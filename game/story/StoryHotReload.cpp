/*
 * Polls the story file's write time and size about once a second and, when either differs from the
 * last look, loads the text into the running game. A reload parses and lints the new text first,
 * then replaces the old story, stores the current passage from the new one and shows it again. A
 * text that can't be read or parsed leaves the running story untouched, and only its error is
 * shown.
 */
#include "game/story/StoryHotReload.h"

#include <string_view>
#include <system_error>
#include <utility>

#include "engine/app/DataFolder.h"
#include "engine/app/Settings.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/core/RuntimeContext.h"
#include "game/choices/LoaderInfo.h"
#include "game/story/LevelsData.h"
#include "game/story/NewMainViewController.h"
#include "game/story/ParserJSONToLevel.h"
#include "game/story/StoryLint.h"

namespace Game {

void StoryHotReload::RequireReferences(Engine::RequiredReferences& required) const {
    required.Require("overlay", overlay);
    required.Require("findings", findings);
}

void StoryHotReload::Update(const Engine::FrameTime& time) {
    NewMainViewController* controller = NewMainViewController::instance.Get();
    if (Context().GetSettings().Get(setting) != "true" || controller == nullptr || !controller->levelsData) {
        return;
    }
    // Unscaled time keeps the looks at their real pace when game time is slowed or paused.
    sinceCheck_ += time.unscaledDeltaTime;
    if (sinceCheck_ < checkSeconds) {
        // Asks for a frame when the rest of the interval is over: with 0.25 s gathered, within
        // 0.75 s.
        Context().WakeWithin(checkSeconds - sinceCheck_);
        return;
    }
    Context().WakeWithin(checkSeconds);
    sinceCheck_ = 0;
    const auto file = Context().Assets().TextFile(controller->levelsData->AssetKey());
    const auto stamp = file ? StampOf(*file) : std::nullopt;
    if (!stamp) {
        return;
    }
    // The first look only records what the file is like now; the story is already loaded, so there
    // is nothing to reload yet.
    if (!seen_) {
        seen_ = stamp;
        return;
    }
    // A passage still coming in is let finish first; the change is seen at a later look.
    if (*stamp == *seen_ || controller->TransitionRunning()) {
        return;
    }
    // Stored before the reload, so a file that fails to parse is reported once and not at every
    // look until it changes again.
    seen_ = stamp;
    Reload(*controller, *file);
}

// The error-code overloads don't throw for a file that can't be examined, for instance while an
// editor replaces it; such a look gives no stamp and leaves seen_ as it was.
std::optional<StoryHotReload::Stamp> StoryHotReload::StampOf(const std::filesystem::path& file) {
    std::error_code error;
    Stamp stamp{.written = std::filesystem::last_write_time(file, error), .size = 0};
    if (error) {
        return std::nullopt;
    }
    stamp.size = std::filesystem::file_size(file, error);
    return error ? std::nullopt : std::optional(stamp);
}

void StoryHotReload::Reload(NewMainViewController& story, const std::filesystem::path& file) {
    const std::string key = story.levelsData->AssetKey();
    auto text = Context().Data().Files().ReadFile(file.string());
    if (!text) {
        Show({text.ErrorMessage()});
        return;
    }
    auto parsed = ParserJSONToLevel::ParseJSONToLevel(text.Value(), key);
    if (!parsed) {
        Show({parsed.ErrorMessage()});
        return;
    }

    // The info document of the same version, so that info links are checked as the lint command does.
    const bool newStory = key == LevelsData::newStoryKey;
    const std::string_view infoKey = newStory ? LoaderInfo::newInfoKey : LoaderInfo::oldInfoKey;
    const std::int32_t startMoney = newStory ? PlayerValues::startMoneyNew : PlayerValues::startMoneyOld;
    std::optional<ParsedStory> info;
    // A failure at any of these steps leaves `info` empty without stopping the reload; the lint
    // then reports the info links as having no document.
    if (const auto infoFile = Context().Assets().TextFile(infoKey)) {
        if (auto infoText = Context().Data().Files().ReadFile(infoFile->string())) {
            if (auto infoParsed = ParserJSONToLevel::ParseJSONToLevel(infoText.Value(), infoKey)) {
                info = std::move(infoParsed).Value();
            }
        }
    }
    Engine::AssetCatalogue& assets = Context().Assets();
    // The context borrows `info` and `assets`, so it must not be used beyond this function. Both
    // ends of the money range are the same amount: a new game starts with exactly that.
    const StoryLintContext context{
        .hasPicture = [&assets](std::string_view picture) { return assets.HasPicture(picture); },
        .startData = story.saveLoader ? story.saveLoader->GetStartData() : ValueMap{},
        .infoPassages = info ? &info->levels : nullptr,
        .startMoney = {startMoney, startMoney},
    };
    std::vector<std::string> lines;
    // The lint has to come before Replace, which moves the parsed story away. The findings own
    // their strings, so they outlast the move.
    for (const StoryLintFinding& finding : LintStory(parsed.Value(), context)) {
        lines.push_back(finding.passage + ": " + finding.message);
    }
    if (auto replaced = story.levelsData->Replace(std::move(parsed).Value()); !replaced) {
        lines.insert(lines.begin(), replaced.ErrorMessage() + ": the old text plays on");
        Show(lines);
        return;
    }
    // The passage is resolved from the new text and its words stored, as entering it would, but nothing is
    // charged: the resume then shows what is stored.
    if (auto resolved = story.GetLevel(story.currentLevel); !resolved) {
        lines.insert(lines.begin(), resolved.ErrorMessage());
    } else {
        story.SaveLevel();
    }
    Engine::Log::Info("Reloaded " + file.string());
    Show(lines);
    story.ShowPassageAgain();
}

// Nine lines show the first six and "… and 3 more"; the log gets those six as well. An empty list
// clears the words and hides the overlay, which is how a clean reload removes old findings.
void StoryHotReload::Show(const std::vector<std::string>& lines) {
    std::string shown;
    for (std::size_t i = 0; i < lines.size() && i < shownFindings; ++i) {
        shown += (shown.empty() ? "" : "\n") + lines[i];
        Engine::Log::Warning(lines[i]);
    }
    if (lines.size() > shownFindings) {
        shown += "\n… and " + std::to_string(lines.size() - shownFindings) + " more (narrative lint)";
    }
    findings->text = std::move(shown);
    overlay->SetActive(!lines.empty());
}

}  // namespace Game
