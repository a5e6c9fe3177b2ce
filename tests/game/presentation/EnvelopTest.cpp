/*
 * Checks the envelope that tells the player about sales: the wording of its message, and its way
 * from opening through the tap to closing. The panel scales up from nothing in half a second, a
 * tap swaps the closed view for the open one, and closing scales the panel down again.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "game/presentation/Envelop.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Game::Envelop;

TEST(EnvelopMessageTest, TheAmountFollowsTheDollarSignInTheShortMoneyFormat) {
    struct Case {
        float amount;
        const char* message;
    };
    const Case cases[] = {
        {0, "Your project\ngenerated\n$0 in sales!\nKeep it up!"},
        {1500, "Your project\ngenerated\n$2K in sales!\nKeep it up!"},
        {2500000, "Your project\ngenerated\n$3M in sales!\nKeep it up!"},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(Envelop::Message(each.amount), each.message) << each.amount;
    }
}

class EnvelopTest : public Testing::RuntimeFixture {};

TEST_F(EnvelopTest, OpensClosedTapShowsTheMessageCloseScalesDownAndLeavesTheViews) {
    Envelop* envelop = nullptr;
    Build("Game", [&](Engine::Scene& scene) {
        Engine::Object& panel = scene.CreateObject("Envelope");
        panel.Rect().localScale = {0, 0};
        envelop = &panel.AddComponent<Envelop>();
        envelop->envelopPanel = &panel.Rect();
        envelop->open = &panel.CreateChild("Open");
        envelop->close = &panel.CreateChild("Close");
        envelop->text = &envelop->open->AddComponent<Engine::Label>();
    });
    // One frame has to pass before the envelope is looked up through its static instance.
    Step();
    ASSERT_EQ(Envelop::instance.Get(), envelop);

    envelop->Open(1500);
    EXPECT_FALSE(envelop->open->ActiveSelf());
    EXPECT_TRUE(envelop->close->ActiveSelf());
    // The text is set while the view that carries the label is still hidden, so it is ready when
    // the tap shows it.
    EXPECT_EQ(envelop->text->text, Envelop::Message(1500));
    Advance(0.25);
    // Out-quad: three quarters of the way at half the time.
    EXPECT_NEAR(envelop->envelopPanel->localScale.x, 0.75f, 0.02f);
    EXPECT_EQ(envelop->envelopPanel->localScale.x, envelop->envelopPanel->localScale.y);
    Advance(0.3);
    EXPECT_EQ(envelop->envelopPanel->localScale.x, 1);

    envelop->Tap();
    EXPECT_TRUE(envelop->open->ActiveSelf());
    EXPECT_FALSE(envelop->close->ActiveSelf());
    envelop->Close();
    Advance(0.55);
    EXPECT_EQ(envelop->envelopPanel->localScale.x, 0);
    // Close does not switch the views back; the next Open does that.
    EXPECT_TRUE(envelop->open->ActiveSelf());
}

}  // namespace
