/*
 * Drives the review component through a request that succeeds, one that fails and a launch that
 * fails, restarting the runtime for each behaviour so that the request and launch counts start
 * afresh.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "game/services/Review.h"
#include "tests/support/RuntimeFixture.h"

namespace {

class ReviewTest : public Testing::RuntimeFixture {};

TEST_F(ReviewTest, TheFlowIsLaunchedOnlyAfterASuccessfulRequestAndLetGoAfterItsLaunch) {
    struct Case {
        std::string behaviour;
        // Counts attempts, so a launch that fails still gives 1.
        int launches;
    };
    for (const Case& c : {Case{"succeed", 1}, Case{"fail", 0}, Case{"fail_launch", 1}}) {
        SCOPED_TRACE(c.behaviour);
        settings_.Set("in_app_review", c.behaviour);
        QuitAndStartAgain();
        Game::Review* review = nullptr;
        Build("Game", [&](Engine::Scene& scene) {
            review = &scene.CreateObject("Review").AddComponent<Game::Review>();
        });
        Step();
        review->StartReviewInfo();
        Step(4);
        EXPECT_EQ(review->ReviewClient()->RequestCount(), 1);
        EXPECT_EQ(review->ReviewClient()->LaunchCount(), c.launches);
        // Holds in the three cases alike: the flow info is empty whether or not a launch took
        // place.
        EXPECT_FALSE(review->ReviewFlowInfo().has_value());
    }
}

}  // namespace
