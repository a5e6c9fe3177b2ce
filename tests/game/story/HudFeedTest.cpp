/*
 * Checks the path from a player value to the labels of the HUD: a row of the value table and a
 * number go into the feed, which formats them and hands the text to the mediator. The fixture
 * builds a fresh mediator for each test, so label texts start out empty. One test follows the
 * values that have labels, the other those that must show nowhere and those addressed by store key
 * alone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Label.h"
#include "game/story/HudFeed.h"
#include "game/ui/Mediator.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Game::PlayerValues;

// A mediator with one label per value it shows, and one for a value only the table and the HUD know.
class HudFeedTest : public Testing::RuntimeFixture {
protected:
    // Indexing `valueTexts` with "fans" creates that entry, which is what makes the key known to
    // the mediator here.
    HudFeedTest() {
        Build("Hud", [&](Engine::Scene& scene) {
            Engine::Object& hud = scene.CreateObject("Hud");
            mediator_ = &hud.AddComponent<Game::Mediator>();
            for (auto* list : {&mediator_->moneyText, &mediator_->diamondsText, &mediator_->audienceText,
                               &mediator_->subscribersText, &mediator_->ratingText,
                               &mediator_->levelCountText, &mediator_->valueTexts["fans"]}) {
                list->emplace_back(&hud.CreateChild("Label").AddComponent<Engine::Label>());
            }
        });
    }
    // Reads the first label alone, so the list must not be empty; the fixture puts one label in
    // each list it fills.
    static std::string Text(const std::vector<Engine::Ref<Engine::Label>>& labels) { return labels[0]->text; }

    Game::Mediator* mediator_ = nullptr;
};

TEST_F(HudFeedTest, EachValueReachesItsLabelsInItsFormat) {
    struct Case {
        std::int32_t PlayerValues::*field;
        std::int32_t value;
        std::vector<Engine::Ref<Engine::Label>> Game::Mediator::*labels;
        std::string shown;
    };
    // Money is rounded to thousands, so 1500 shows as "$2K", and the level count gets a prefix;
    // the other rows print the bare number, sign included.
    const Case cases[] = {
        {&PlayerValues::money, 1500, &Game::Mediator::moneyText, "$2K"},
        {&PlayerValues::diamonds, 7, &Game::Mediator::diamondsText, "7"},
        {&PlayerValues::audience, -3, &Game::Mediator::audienceText, "-3"},
        {&PlayerValues::subscribers, 12, &Game::Mediator::subscribersText, "12"},
        {&PlayerValues::rating, 30, &Game::Mediator::ratingText, "30"},
        {&PlayerValues::levelCount, 4, &Game::Mediator::levelCountText, "Level 4"},
    };
    for (const Case& c : cases) {
        Game::HudFeed::Show(*mediator_, PlayerValues::RowOf(c.field), c.value);
        EXPECT_EQ(Text(mediator_->*c.labels), c.shown) << PlayerValues::RowOf(c.field).storeKey;
    }
    // Showing the rating also colours its label, which the text comparison above would not notice.
    EXPECT_EQ(mediator_->ratingText[0]->color, PlayerValues::RatingColour(30));
}

TEST_F(HudFeedTest, HiddenValuesReachNoLabelAndAPlainValueNeedsOnlyItsLabels) {
    // 99 would be visible in whichever label it reached by mistake.
    for (auto field : {&PlayerValues::stars, &PlayerValues::scenes, &PlayerValues::timersCount}) {
        Game::HudFeed::Show(*mediator_, PlayerValues::RowOf(field), 99);
    }
    for (auto* list : {&mediator_->moneyText, &mediator_->diamondsText, &mediator_->audienceText,
                       &mediator_->subscribersText, &mediator_->ratingText, &mediator_->levelCountText}) {
        EXPECT_EQ(Text(*list), "");
    }
    // What a new plain row of the table would send: its store key finds the labels the HUD registered.
    mediator_->SetValue("fans", "15");
    EXPECT_EQ(Text(mediator_->valueTexts["fans"]), "15");
    mediator_->SetValue("unknown", "1");  // no labels: nothing to show
}

}  // namespace
