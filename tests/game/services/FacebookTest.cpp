/*
 * Runs the Facebook component in small scenes against the engine's social SDK, whose behaviour is
 * chosen through settings. Create builds a scene with one component, and the tests then step
 * frames and read the activation count, the log and the clock. A setting is followed by
 * QuitAndStartAgain before the component is created, so that the restarted runtime works with it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/services/SocialSdk.h"
#include "game/services/Facebook.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Engine::LogLevel;

class FacebookTest : public Testing::RuntimeFixture {
protected:
    // The pointer is filled by the callback while Build runs, so it is valid by the time it is
    // dereferenced.
    Game::Facebook& Create(const std::string& sceneName) {
        Game::Facebook* facebook = nullptr;
        Build(sceneName, [&](Engine::Scene& scene) {
            facebook = &scene.CreateObject("Facebook").AddComponent<Game::Facebook>();
        });
        return *facebook;
    }
    Engine::SocialSdk& Sdk() { return Runtime().Social(); }
};

TEST_F(FacebookTest, TheActivationIsReportedOnceAfterASuccessfulStartAndNeverAfterAFailedOne) {
    struct Case {
        std::string behaviour;
        int activations;
    };
    for (const Case& c : {Case{"succeed", 1}, Case{"fail", 0}, Case{"show_screen", 1}}) {
        SCOPED_TRACE(c.behaviour);
        settings_.Set("social_sdk", c.behaviour);
        QuitAndStartAgain();
        // Dropping the earlier lines matters for the last case: the failure message logged by
        // "fail" would otherwise still be found there.
        log_.Clear();
        Game::Facebook& first = Create("Boot");
        EXPECT_EQ(Sdk().ActivationCount(), 0) << "not before the SDK has started";
        Step(2);
        EXPECT_EQ(Sdk().IsInitialized(), c.activations == 1);
        EXPECT_EQ(Sdk().ActivationCount(), c.activations);
        EXPECT_EQ(Sdk().AutoLogAppEventsEnabled(), c.activations == 1);
        EXPECT_EQ(log_.Contains(LogLevel::Info, "Failed to initialise the social SDK"), c.activations == 0);
        EXPECT_EQ(Game::Facebook::instance.Get(), &first);
    }
}

TEST_F(FacebookTest, ASecondComponentReportsTheActivationAgainAndGoes) {
    Game::Facebook& first = Create("Boot");
    Step(2);
    ASSERT_EQ(Sdk().ActivationCount(), 1);
    Create("Game");
    // The newcomer reports at once, before a frame is stepped; the steps below give it time to
    // disappear, and the first one stays the instance.
    EXPECT_EQ(Sdk().ActivationCount(), 2);
    Step(2);
    EXPECT_EQ(Game::Facebook::instance.Get(), &first);
    EXPECT_EQ(Runtime().FindObjectsOfType<Game::Facebook>().size(), 1u);
}

TEST_F(FacebookTest, TheClockStandsStillWhileTheSdkScreenShowsAndRunsAtNormalSpeedAfter) {
    settings_.Set("social_sdk", "show_screen");
    settings_.Set("social_sdk_screen_seconds", "1.5");
    QuitAndStartAgain();
    // An unusual speed beforehand shows that closing the screen sets the scale to 1 and does not
    // bring back the old value.
    Runtime().SetTimeScale(0.25f);
    Create("Boot");
    Step(2);
    ASSERT_EQ(Runtime().Time().timeScale, 0.0f);
    const double frozenAt = Runtime().Time().time;
    // The screen lasts 1.5 seconds: 1.4 stays short of that, and the further 0.2 passes it.
    Advance(1.4);
    EXPECT_EQ(Runtime().Time().time, frozenAt);
    EXPECT_EQ(Runtime().Time().timeScale, 0.0f);
    Advance(0.2);
    EXPECT_EQ(Runtime().Time().timeScale, 1.0f);
    const double shownAt = Runtime().Time().time;
    Advance(1);
    EXPECT_NEAR(Runtime().Time().time - shownAt, 1.0, 1e-9);
}

}  // namespace
