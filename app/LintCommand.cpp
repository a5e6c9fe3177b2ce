/*
 * Gathers the documents to check, parses each one, and writes what the story lints find. Either
 * the one story given is checked, or both shipped versions from the catalogue, each with its info
 * document if there is one. Texts are loaded up front as results, and a failed load is reported
 * only when its turn to be parsed comes. The info document of a pair goes first, because its
 * passages are then used to check the story. One context is shared by the checks and adjusted for
 * each story.
 */
#include "app/LintCommand.h"

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/app/DataFolder.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/base/JobQueue.h"
#include "engine/json/JsonTextPosition.h"
#include "engine/save/RealFileSystem.h"
#include "game/choices/LoaderInfo.h"
#include "game/persistence/SaveLoader.h"
#include "game/story/InfoLint.h"
#include "game/story/LevelsData.h"
#include "game/story/ParserJSONToLevel.h"
#include "game/story/StoryLint.h"

namespace App {
namespace {

// One document to check: where its text comes from and what its findings are prefixed with.
struct Document {
    std::string label;
    // A failure is kept here until the document is parsed, so one unreadable file does not stop
    // the others from being checked.
    Engine::Result<std::string> text;
};

// The catalogue completes loads on the next pump; without worker threads that pump also does the reading.
Engine::Result<std::string> LoadCatalogueText(Engine::AssetCatalogue& catalogue, Engine::JobQueue& jobs,
                                              std::string_view key) {
    Engine::TextLoad load = catalogue.LoadText(key);
    // Loads may still be pending after a pump, hence the loop; only a finished load has a result
    // to look at.
    while (!load.IsDone()) {
        jobs.Pump();
    }
    if (!load.Get()) {
        return load.Get().Failure();
    }
    return load.Get().Value()->text;
}

struct Version {
    std::string_view storyKey;
    std::string_view infoKey;
    std::int32_t startMoney;  // what a restart gives in this version
};
constexpr std::array<Version, 2> shippedVersions{{
    {Game::LevelsData::newStoryKey, Game::LoaderInfo::newInfoKey, Game::PlayerValues::startMoneyNew},
    {Game::LevelsData::oldStoryKey, Game::LoaderInfo::oldInfoKey, Game::PlayerValues::startMoneyOld},
}};

// A document to check, the info document of its version when there is one, and the money a restart gives.
struct Check {
    Document story;
    std::optional<Document> info;
    Game::AmountRange startMoney;
};

// Writes each finding as "LABEL: PASSAGE (line L, column C): MESSAGE", the position being where the passage
// begins in the document's text, so that an editor can go there.
void WriteFindings(std::ostream& out, const Document& document, const Game::ParsedStory& story,
                   const std::vector<Game::StoryLintFinding>& findings) {
    if (findings.empty()) {
        return;
    }
    // Findings come from a parsed story, so the text is known to be there; callers must not pass
    // findings for a document that failed to load.
    const std::string& text = document.text.Value();
    const std::vector<std::size_t> starts = Engine::JsonTextPosition::ElementsOfMember(text, "passages");
    std::unordered_map<std::string_view, std::size_t> index;
    // Numbers the passages in the order of story.levels, which has to be the order of the
    // "passages" array for the positions to fit. The size is taken before the insertion, so the
    // first passage gets 0 and the third gets 2, matching starts[2].
    for (const auto& [name, passage] : story.levels) {
        index.emplace(name, index.size());
    }
    for (const Game::StoryLintFinding& finding : findings) {
        out << document.label << ": " << finding.passage;
        // A finding whose passage is not in the index, or has no start in the text, is still
        // written, just without a position.
        if (auto at = index.find(finding.passage); at != index.end() && at->second < starts.size()) {
            out << " (" << Engine::JsonTextPosition::Describe(text, starts[at->second]) << ")";
        }
        out << ": " << finding.message << '\n';
    }
}

}  // namespace

int Lint(const LintOptions& options, std::ostream& out, std::ostream& errors) {
    // No worker threads: catalogue texts are read on this thread, inside the pump of
    // LoadCatalogueText.
    Engine::JobQueue jobs(0);
    Engine::AssetCatalogue catalogue(jobs);
    // Needed even when a story file is given, as the picture check asks this catalogue.
    if (auto opened = catalogue.Open(options.assetsFolder); !opened) {
        errors << opened.ErrorMessage() << '\n';
        return 2;
    }
    Engine::RealFileSystem files;

    std::vector<Check> documents;
    if (!options.story.empty()) {
        std::optional<Document> info;
        // The info option counts only together with a story; without one, the shipped pairs are
        // checked.
        if (!options.info.empty()) {
            info = Document{options.info.string(), files.ReadFile(options.info.string())};
        }
        // The money a restart gives is not known for a story from outside, so the default range of
        // the lint context applies.
        documents.push_back({Document{options.story.string(), files.ReadFile(options.story.string())},
                             std::move(info), Game::StoryLintContext().startMoney});
    } else {
        for (const Version& version : shippedVersions) {
            std::optional<Document> info;
            if (catalogue.HasText(version.infoKey)) {
                info = Document{std::string(version.infoKey),
                                LoadCatalogueText(catalogue, jobs, version.infoKey)};
            }
            // A shipped version has one exact amount, given as a range whose two ends are equal.
            documents.push_back({Document{std::string(version.storyKey),
                                          LoadCatalogueText(catalogue, jobs, version.storyKey)},
                                 std::move(info),
                                 {version.startMoney, version.startMoney}});
        }
    }

    // The start data are the store's own; the folder is never touched, as nothing is loaded or saved.
    Engine::DataFolder noFolder(std::string(), files);
    Game::StoryLintContext context{
        .hasPicture = [&catalogue](std::string_view key) { return catalogue.HasPicture(key); },
        .startData = Game::SaveLoader(noFolder).GetStartData(),
        .infoPassages = nullptr,
    };

    auto parse = [&errors](const Document& document) -> std::optional<Game::ParsedStory> {
        if (!document.text) {
            errors << document.text.ErrorMessage() << '\n';
            return std::nullopt;
        }
        auto parsed = Game::ParserJSONToLevel::ParseJSONToLevel(document.text.Value(), document.label);
        if (!parsed) {
            errors << parsed.ErrorMessage() << '\n';
            return std::nullopt;
        }
        return std::move(parsed).Value();
    };

    bool brokenFile = false;
    bool found = false;
    for (const auto& [storyDocument, infoDocument, startMoney] : documents) {
        std::optional<Game::ParsedStory> info;
        if (infoDocument) {
            info = parse(*infoDocument);
            // A broken info document does not stop the story's own check; it goes on without info
            // passages, and the exit code becomes 2.
            brokenFile = brokenFile || !info;
        }
        if (info) {
            const auto findings = Game::LintInfoDocument(*info, context.hasPicture);
            WriteFindings(out, *infoDocument, *info, findings);
            found = found || !findings.empty();
        }
        std::optional<Game::ParsedStory> story = parse(storyDocument);
        if (!story) {
            brokenFile = true;
            continue;
        }
        // Points into this round's info, which is gone when the round ends, so it must be set anew
        // before each LintStory, to null when there is none.
        context.infoPassages = info ? &info->levels : nullptr;
        context.startMoney = startMoney;
        const auto findings = Game::LintStory(*story, context);
        WriteFindings(out, storyDocument, *story, findings);
        found = found || !findings.empty();
    }
    // An unreadable or unparsable file outranks findings: with both, the findings have been
    // printed but the result is 2.
    if (brokenFile) {
        return 2;
    }
    return found ? 1 : 0;
}

}  // namespace App
