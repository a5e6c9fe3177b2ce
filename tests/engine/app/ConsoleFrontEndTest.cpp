#include <gtest/gtest.h>

#include <sstream>

#include "engine/app/ConsoleFrontEnd.h"
#include "tests/support/StoryScreenFixture.h"

namespace {

class ConsoleFrontEndTest : public Testing::StoryScreenFixture {};

TEST_F(ConsoleFrontEndTest, ShowsTheScreenAsTextAndTapsTheNumberedButton) {
    std::istringstream input("1\n9\nleft\n\n 1 \nq\n1\n");
    std::ostringstream output;
    Engine::ConsoleFrontEnd(Runtime(), input, output).Run();
    EXPECT_EQ(output.str(),
              "\n$100\nAnna\nHello there\n  1) Go left\n  2) Go right\n> "
              "\n$90\nBoris\nLeft it is\n  1) Back\n> "
              "Type a number from 1 to 1, or q to quit.\n> "
              "Type a number from 1 to 1, or q to quit.\n> "
              "> "
              "\n$80\nAnna\nHello there\n  1) Go left\n  2) Go right\n> ");
    EXPECT_EQ(screen_->money, 80);  // nothing after q is read
}

TEST_F(ConsoleFrontEndTest, EndOfInputQuitsAtAnEnding) {
    std::istringstream input("2\n");
    std::ostringstream output;
    Engine::ConsoleFrontEnd(
        Runtime(), input, output,
        {.settle = {.settleSeconds = 0.5, .longestWaitSeconds = 3}, .width = 80, .notices = {}})
        .Run();
    EXPECT_EQ(output.str().substr(output.str().rfind("$90")), "$90\nThe end\n> \n");
}

}  // namespace
