#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/ContentFolder.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDirectory.h"

namespace {

const std::filesystem::path recordings =
    std::filesystem::path(NARRATIVE_SOURCE_DIR) / "tests/app/playthroughs";

// One recorded play-through: the captions of `<stem>.script` played on one shipped story.
struct Recording {
    std::string storyKey;
    std::string infoKey;
    std::filesystem::path stem;
};

std::vector<Recording> Recordings() {
    std::vector<Recording> found;
    struct Version {
        const char* folder;
        const char* storyKey;
        const char* infoKey;
    };
    for (const Version& version : {Version{"old", "ParsedJSON_Old", "JSON_Info_Old"},
                                   Version{"new", "ParsedJSON_New", "JSON_Info_New"}}) {
        for (const auto& entry : std::filesystem::directory_iterator(recordings / version.folder)) {
            if (entry.path().extension() == ".script") {
                found.push_back(
                    {version.storyKey, version.infoKey, entry.path().parent_path() / entry.path().stem()});
            }
        }
    }
    std::sort(found.begin(), found.end(),
              [](const Recording& a, const Recording& b) { return a.stem < b.stem; });
    return found;
}

// Each play-through of scripts/record-playthroughs, played again by the built program from a fresh data
// folder: the same JSON lines, the same transcript with its analytics events and, byte for byte, the same
// saved file. The story plays as the version the boot loads when no remote value is set (with its own info
// document), so the new story starts with the old one's money.
class RecordedPlayThroughTest : public ::testing::TestWithParam<Recording> {};

TEST_P(RecordedPlayThroughTest, PlaysAsRecorded) {
    const Recording& recording = GetParam();
    SCOPED_TRACE(recording.stem.string());
    Testing::ContentFolder content;
    const std::string stories = std::string(NARRATIVE_SOURCE_DIR) + "/assets/story/";
    content.Text("ParsedJSON_Old", Testing::ReadWholeFile(stories + recording.storyKey + ".json"));
    content.Text("JSON_Info_Old", Testing::ReadWholeFile(stories + recording.infoKey + ".json"));
    std::filesystem::copy_file(std::string(NARRATIVE_SOURCE_DIR) + "/assets/settings.json",
                               content.Path() / "settings.json");
    Testing::TempDirectory scratch;
    Testing::ProgramOutcome run =
        Testing::RunProgram("run --seconds 3 --assets '" + content.Write().string() + "' --data-dir '" +
                                scratch.File("data") + "' --script '" + recording.stem.string() +
                                ".script' --transcript '" + scratch.File("transcript") + "'",
                            scratch);

    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, Testing::ReadWholeFile(recording.stem.string() + ".jsonl"));
    EXPECT_EQ(Testing::ReadWholeFile(scratch.File("transcript")),
              Testing::ReadWholeFile(recording.stem.string() + ".transcript"));
    EXPECT_EQ(Testing::ReadWholeFile(scratch.File("data/savedGame.gd")),
              Testing::ReadWholeFile(recording.stem.string() + ".gd"));
}

INSTANTIATE_TEST_SUITE_P(ShippedStories, RecordedPlayThroughTest, ::testing::ValuesIn(Recordings()));

}  // namespace
