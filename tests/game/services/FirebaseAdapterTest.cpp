/*
 * Checks how the remote configuration fetched at boot selects the story and the start money, and
 * what happens when the fetch fails. BootAndPlay drives the whole boot and returns the main text,
 * which differs between the two stories and so tells which one was chosen. Several tests boot
 * twice around QuitAndStartAgain, because an activated configuration is stored in the data folder
 * and read by later starts. The log is the second source of evidence, mostly for the failure
 * cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "game/services/FirebaseAdapter.h"
#include "game/story/NewMainViewController.h"
#include "tests/support/GameFixture.h"
#include "tests/support/SilentServer.h"
#include "tests/support/StoryBuilder.h"

namespace {

using Engine::LogLevel;

// Both lines belong to one log message, so they are compared as a single string with the line
// break inside.
const std::string fetchFailed = "FetchComplete was unsuccessful\nLastFetchStatus: Failure";

// The real boot against the remote-configuration service on loopback: what it fetched decides the story and
// the start money of the play-through that the first-launch panel's Agree begins.
class FirebaseAdapterTest : public Testing::GameFixture {
protected:
    FirebaseAdapterTest() {
        content_.Text(
            "ParsedJSON_Old",
            Testing::StoryBuilder().Passage("Start").Text("Old story").Link("On", "Start").Done().Build());
        content_.Text(
            "ParsedJSON_New",
            Testing::StoryBuilder().Passage("Start").Text("New story").Link("On", "Start").Done().Build());
    }

    // Boots, agrees on the first launch (or resumes), and tells which story is on the screen.
    std::string BootAndPlay() {
        BootToGame();
        auto shown = ShownButtons();
        // A resumed game has no Agree button, so a second call after a restart must not insist on
        // tapping it.
        if (std::find(shown.begin(), shown.end(), "Agree") != shown.end()) {
            TapButton("Agree");
        }
        return Game::NewMainViewController::instance->mainText->text;
    }
    std::int32_t Money() const { return Game::NewMainViewController::instance->money; }
    std::string StorePath() const { return dataFolder_.File("remote_config.json"); }
    bool Logged(LogLevel level, const std::string& message) const { return log_.Contains(level, message); }
};

TEST_F(FirebaseAdapterTest, AFetchedNewVersionPlaysTheNewStoryWithItsStartMoney) {
    // The second key has a boolean value, which shows that scalars other than strings are accepted
    // too.
    remote_.Serve(R"({"story_version": "new", "select_character": false})");
    EXPECT_EQ(BootAndPlay(), "New story");
    EXPECT_EQ(Money(), 700000);
    EXPECT_EQ(remote_.Requests(), 1);
    auto infos = log_.Messages(LogLevel::Info);
    auto fetching = std::find(infos.begin(), infos.end(), "Fetching data...");
    // Matches the form of the line and not the time itself, which differs from run to run.
    auto loaded = std::find_if(infos.begin(), infos.end(), [](const std::string& line) {
        return std::regex_match(line, std::regex(R"(Remote data loaded and ready for use\. Last fetch time )"
                                                 R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.)"));
    });
    ASSERT_NE(loaded, infos.end());
    // If the fetching line were missing, its iterator would be the end and this comparison would
    // fail as well.
    EXPECT_LT(fetching, loaded);
    EXPECT_TRUE(log_.Messages(LogLevel::Error).empty())
        << testing::PrintToString(log_.Messages(LogLevel::Error));
    EXPECT_NE(Game::FirebaseAdapter::instance->App(), nullptr);
}

TEST_F(FirebaseAdapterTest, InitCompletesBeforeTheActivationHasBeenReported) {
    remote_.Serve(R"({"story_version": "new"})");
    Game::FirebaseAdapter* adapter = nullptr;
    Build("Boot", [&](Engine::Scene& scene) {
        adapter = &scene.CreateObject("FirebaseAdapter").AddComponent<Game::FirebaseAdapter>();
    });
    Engine::SequenceHandle init = Runtime().StartSequence(adapter->Init());
    // The limit of ten frames turns an Init that never completes into a failed assertion instead
    // of an endless loop.
    for (int frame = 0; frame < 10 && !init.IsDone(); ++frame) {
        Step();
    }
    ASSERT_TRUE(init.IsDone() && !init.Failed());
    EXPECT_EQ(Game::FirebaseAdapter::GetValue("story_version").StringValue(), "new");
    // Reads the log anew at each call, so the same check can be made before and after the next
    // frame.
    auto loaded = [&] {
        auto infos = log_.Messages(LogLevel::Info);
        return std::any_of(infos.begin(), infos.end(),
                           [](const std::string& line) { return line.starts_with("Remote data loaded"); });
    };
    EXPECT_FALSE(loaded());
    // The fetched value can already be read when Init is done, but the log line about it arrives
    // one frame later.
    Step();
    EXPECT_TRUE(loaded());
}

TEST_F(FirebaseAdapterTest, AnOfflineStartReadsTheLastActivation) {
    remote_.Serve(R"({"story_version": "new"})");
    ASSERT_EQ(BootAndPlay(), "New story");
    QuitAndStartAgain();
    // Stopping the service after the first run leaves the stored activation as the source of the
    // new version. The fetch still fails and is still logged.
    remote_.Stop();
    EXPECT_EQ(BootAndPlay(), "New story");
    EXPECT_TRUE(Logged(LogLevel::Error, fetchFailed));
}

// Each failure ends the fetch with its line, activates nothing, and the boot plays the old story.
TEST_F(FirebaseAdapterTest, AFailedFetchIsLoggedAndActivatesNothing) {
    struct Case {
        const char* what;
        int status;
        const char* body;
    };
    // The first body would be valid by itself, so the status alone makes that case fail; the other
    // three arrive with status 200 and fail on their content.
    const Case cases[] = {
        {"a server error", 500, R"({"story_version": "new"})"},
        {"not an object", 200, R"(["new"])"},
        {"a value that is no scalar", 200, R"({"story_version": {"v": "new"}})"},
        {"not JSON", 200, "story_version=new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        remote_.Serve(c.body);
        if (c.status != 200) {
            remote_.FailWith(c.status);
        }
        log_.Clear();
        EXPECT_EQ(BootAndPlay(), "Old story");
        EXPECT_EQ(Money(), 500000);
        // Compares the full list, so a second error beside the fetch failure would also be caught.
        EXPECT_EQ(log_.Messages(LogLevel::Error), std::vector<std::string>{fetchFailed});
        // An activation would have created the store file, so failing to open it shows that
        // nothing was activated.
        EXPECT_FALSE(std::ifstream(StorePath()).good());
        QuitAndStartAgain();
    }
}

TEST_F(FirebaseAdapterTest, AServiceThatNeverAnswersHoldsTheBootOnlyForTheTimeout) {
    Testing::SilentServer silent;
    settings_.Set("remote_config_url", silent.Url("/remote-config"));
    // Short enough for the fetch to give up well within the 3.5 seconds advanced below.
    settings_.Set("remote_config_timeout_seconds", "0.2");
    Boot();
    // The game's own waits are those of a boot whose fetch failed at once.
    Advance(3.5);
    Settle();
    EXPECT_TRUE(Logged(LogLevel::Error, fetchFailed));
    TapButton("Agree");
    EXPECT_EQ(Game::NewMainViewController::instance->mainText->text, "Old story");
}

TEST_F(FirebaseAdapterTest, ACorruptActivationStoreReadsAsNothingActivated) {
    remote_.Serve(R"({"story_version": "new"})");
    ASSERT_EQ(BootAndPlay(), "New story");
    QuitAndStartAgain();
    remote_.Stop();
    // Cuts the JSON off inside a string. The write comes after the quit, and the temporary stream
    // closes the file at the end of the statement, before the next boot reads it.
    std::ofstream(StorePath(), std::ios::trunc) << R"({"story_version": "ne)";
    EXPECT_EQ(BootAndPlay(), "Old story");
    auto warnings = log_.Messages(LogLevel::Warning);
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [&](const std::string& line) {
        return line.find(StorePath()) != std::string::npos &&
               line.find("nothing is activated") != std::string::npos;
    })) << testing::PrintToString(warnings);
}

TEST_F(FirebaseAdapterTest, WithoutAServiceAddressTheAppStaysNoneAndReadsGoToTheDefaultInstance) {
    remote_.Serve(R"({"story_version": "new"})");
    ASSERT_EQ(BootAndPlay(), "New story");
    QuitAndStartAgain();
    settings_.Set("remote_config_url", "");
    // The stored activation from the first run still answers the read, although the adapter has no
    // app in this run.
    EXPECT_EQ(BootAndPlay(), "New story");
    EXPECT_EQ(Game::FirebaseAdapter::instance->App(), nullptr);
    EXPECT_EQ(
        log_.Messages(LogLevel::Error),
        (std::vector<std::string>{"Could not resolve all dependencies: UnavailableMissing", fetchFailed}));
}

TEST_F(FirebaseAdapterTest, TheInstallationTokenIsKeptAcrossStartsAndNeverLogged) {
    BootAndPlay();
    std::ifstream file(dataFolder_.File("installation_token"));
    std::string token{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // The whole file must be 32 lowercase hexadecimal digits. This has to be an assertion, because
    // an empty token would be found in each log line searched below.
    ASSERT_TRUE(std::regex_match(token, std::regex("[0-9a-f]{32}"))) << token;
    EXPECT_TRUE(Logged(LogLevel::Info, "Installation token obtained."));
    QuitAndStartAgain();
    BootAndPlay();
    std::ifstream again(dataFolder_.File("installation_token"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), std::istreambuf_iterator<char>()), token);
    for (const std::string& line : log_.Messages()) {
        EXPECT_EQ(line.find(token), std::string::npos) << line;
    }
}

}  // namespace
