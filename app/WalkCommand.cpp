/*
 * Plays a story at random without a screen and prints timings, save size and memory use as one
 * JSON line. Walk parses the story, points a StoryRunner at its levels, and then repeatedly picks
 * one of the choices shown and tries to move there. The saved game lives in a scratch folder, so
 * the run starts from fresh data. After the walk the statistics and the store are saved, and the
 * trace and the final values are written if asked for. A seed fixes the sequence of random
 * numbers, which makes walks comparable.
 */
#include "app/WalkCommand.h"

#include <fmt/format.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/ScratchFolder.h"
#include "engine/app/DataFolder.h"
#include "engine/base/Log.h"
#include "engine/base/SessionContext.h"
#include "engine/base/SessionScope.h"
#include "engine/save/RealFileSystem.h"
#include "game/persistence/SaveLoader.h"
#include "game/story/LevelsData.h"
#include "game/story/ParserJSONToLevel.h"
#include "game/story/PassageRoles.h"
#include "game/story/StoryRunner.h"

namespace App {
namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration span) {
    return std::chrono::duration<double, std::milli>(span).count();
}

// xorshift32, so that a seed gives the same walk in every runtime that follows the same rule.
class XorShift32 {
public:
    // Zero would stay zero through every shift and xor, so it is replaced by a fixed nonzero seed.
    explicit XorShift32(std::uint32_t seed) : state_(seed != 0 ? seed : 2463534242U) {}
    // From state 1 the shifts give 8193, 8193 again and then 270369, which is both the result and
    // the next state.
    std::uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }

private:
    std::uint32_t state_;
};

// What the screen shows of the passage entered last; a refused move leaves it as it is.
struct Shown {
    std::string text;
    std::vector<Game::Links> choices;
};

// The result holds its own copies, so it stays the same while the runner moves on.
Shown ShowLevel(const Game::StoryRunner& runner) {
    return {runner.MainText().text, runner.level.choices.links};
}

// Turns each run of white space into one space, also at the ends: "Go\n\n on " becomes "Go on ".
// No tab or newline of the text is left to be mistaken for a separator of the trace.
void AppendCollapsed(std::string& line, std::string_view text) {
    bool inSpace = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
            inSpace = true;
            continue;
        }
        if (inSpace) {
            line.push_back(' ');
            inSpace = false;
        }
        line.push_back(c);
    }
    if (inSpace) {
        line.push_back(' ');
    }
}

// One line per step: text, choice names joined by "|", and the pick counted from 0, with tabs
// between. Picking the second of two gives "You wake.", "Stand|Sleep" and "1".
void AppendTraceLine(std::string& trace, const Shown& shown, std::size_t pick) {
    AppendCollapsed(trace, shown.text);
    trace.push_back('\t');
    for (std::size_t i = 0; i < shown.choices.size(); ++i) {
        if (i > 0) {
            trace.push_back('|');
        }
        trace += shown.choices[i].name;
    }
    trace.push_back('\t');
    trace += std::to_string(pick);
    trace.push_back('\n');
}

std::string FinalValues(const Game::ValueMap& store) {
    std::vector<std::pair<std::string_view, std::string>> lines;
    lines.reserve(store.Size());
    for (const auto& [key, value] : store) {
        if (key != "text" && key != "else") {
            lines.emplace_back(key, Game::TextOf(value));
        }
    }
    // Sorted, so the output does not depend on the order in which the store is iterated.
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (const auto& [key, value] : lines) {
        text.append(key).append("=").append(value).append("\n");
    }
    return text;
}

bool WriteText(const std::filesystem::path& path, std::string_view text, std::ostream& errors) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closed before the check, because closing flushes and a full disk may show only then. A file
    // that never opened fails the same check.
    file.close();
    if (!file) {
        errors << "cannot write " << path.string() << '\n';
        return false;
    }
    return true;
}

// The peak of the whole process so far, loading included; 51200 kilobytes give 50.0.
double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace

int Walk(const WalkOptions& options, std::ostream& out, std::ostream& errors) {
    Engine::SessionContext session;
    Engine::SessionScope scope(session);
    // A line per passage entered would cost more than the step; warnings and errors still come.
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
    Engine::RealFileSystem files;

    const auto loadBegin = Clock::now();
    auto text = files.ViewFile(options.story.string());
    if (!text) {
        errors << text.ErrorMessage() << '\n';
        return 2;
    }
    auto parsed = Game::ParserJSONToLevel::ParseJSONToLevel(text.Value().Bytes(), options.story.string(),
                                                            Engine::FileSystem::ReadAheadRoom);
    if (!parsed) {
        errors << parsed.ErrorMessage() << '\n';
        return 2;
    }
    Game::LevelsData levelsData;
    levelsData.levels = std::move(parsed.Value().levels);
    const double loadMs = Milliseconds(Clock::now() - loadBegin);
    // The parsed text is all the story needs from here on.
    text.Value() = Engine::FileView();

    ScratchFolder scratch("narrative-walk");
    if (scratch.Path().empty()) {
        errors << "cannot make a folder for the saved game in " << std::filesystem::temp_directory_path()
               << '\n';
        return 2;
    }
    Engine::DataFolder dataFolder(scratch.Path().string(), files);
    Game::SaveLoader saveLoader(dataFolder);
    saveLoader.RemoveData();  // a new game

    Game::StoryRunner runner;
    runner.levelsData = &levelsData;
    runner.statistics = std::make_unique<Game::Statistics>();

    std::string trace;
    const bool tracing = !options.trace.empty();
    XorShift32 random(options.seed);
    std::uint64_t steps = 0;
    int status = 0;

    const auto walkBegin = Clock::now();
    Shown shown;
    if (runner.BeginRestart()) {
        runner.Enter();
        shown = ShowLevel(runner);
    } else {
        errors << "The story has no passage \"" << Game::startPassage << "\" to begin at\n";
        status = 1;
    }
    // Refused moves count as steps too, so the loop ends even if no choice can be taken.
    while (status == 0 && steps < options.steps) {
        // Also keeps the remainder below from dividing by zero.
        if (shown.choices.empty()) {
            errors << "The passage \"" << runner.currentLevel << "\" has no choices; the walk ends after "
                   << steps << " steps\n";
            status = 1;
            break;
        }
        const std::size_t pick = random.Next() % shown.choices.size();
        if (tracing) {
            AppendTraceLine(trace, shown, pick);
        }
        // A reference into `shown`, which is replaced only after the target's last use.
        const std::string& target = shown.choices[pick].link;
        bool moved = false;
        // A link to the start passage is a restart and does not go through Charge.
        if (target == Game::startPassage) {
            moved = runner.BeginRestart();
        } else {
            auto outcome = runner.Charge(target);
            // An error from Charge is treated like a refusal: the same choices stay, and the next
            // number picks among them again.
            moved = outcome && outcome.Value() == Game::PlayerValues::Outcome::Moved;
        }
        if (moved) {
            runner.Enter();
            shown = ShowLevel(runner);
        }
        ++steps;
    }
    // Includes entering the first passage and building the trace, so a traced walk shows a higher
    // time per step.
    const auto walkSpan = Clock::now() - walkBegin;

    // As the game does when it quits: the counters go into the store, and the store to its file.
    runner.statistics->Save();
    const auto saveBegin = Clock::now();
    if (auto saved = saveLoader.Save(); !saved) {
        errors << saved.ErrorMessage() << '\n';
        return 2;
    }
    const double saveMs = Milliseconds(Clock::now() - saveBegin);
    std::error_code sizeError;
    const auto saveBytes =
        std::filesystem::file_size(dataFolder.PathOf(Game::SaveLoader::FileName), sizeError);

    if (tracing && !WriteText(options.trace, trace, errors)) {
        return 2;
    }
    // Read after the statistics were saved, so the counters are among the values.
    if (!options.finalValues.empty() &&
        !WriteText(options.finalValues, FinalValues(*Game::SaveLoader::GetFromSavedData()), errors)) {
        return 2;
    }
    // Milliseconds become microseconds per step: 250 ms over 100000 steps is 2.5. A walk without
    // steps gives 0 instead of a division by zero.
    const double stepUs = steps == 0 ? 0.0 : Milliseconds(walkSpan) * 1000.0 / static_cast<double>(steps);
    out << fmt::format(
        "{{\"load_ms\": {:.3f}, \"steps\": {}, \"step_us\": {:.3f}, \"save_ms\": {:.3f}, \"save_bytes\": {}, "
        "\"rss_mb\": {:.1f}}}\n",
        loadMs, steps, stepUs, saveMs, sizeError ? 0 : saveBytes, PeakResidentMegabytes());
    // A walk that ended early has still saved and printed its figures; only the status of 1 tells
    // it apart.
    return status;
}

}  // namespace App
