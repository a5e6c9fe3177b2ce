/*
 * Plays the story files from the source tree through the real scenes and checks, tap by tap, which
 * passage is reached and what the heads-up display shows. The constructor loads both stories and
 * their info files, BootAndAgree picks the story through the served configuration, and Play walks
 * a list of moves. Each move builds on the state the earlier ones left, so inserting or reordering
 * moves shifts the expected figures after them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "game/story/NewMainViewController.h"
#include "game/ui/Mediator.h"
#include "tests/support/GameFixture.h"

namespace {

using Game::NewMainViewController;

std::string ShippedStory(const std::string& key) {
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened yields an
    // empty string rather than an error here.
    std::ifstream file(std::string(NARRATIVE_SOURCE_DIR) + "/assets/story/" + key + ".json",
                       std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// What the heads-up display shows: money, diamonds, audience, subscribers, rating, level count.
using Hud = std::vector<std::string>;

// One tap and its expected outcome; a move without a hud leaves the display unchecked.
struct Move {
    std::string caption;
    std::string passage;  // where the tap leads; the passage shown before it when the choice is refused
    std::optional<Hud> hud = std::nullopt;
};

// The shipped stories played through the real scenes by tapping their buttons, as a player would.
class ShippedStoryTest : public Testing::GameFixture {
protected:
    ShippedStoryTest() {
        content_.Text("ParsedJSON_Old", ShippedStory("ParsedJSON_Old"));
        content_.Text("ParsedJSON_New", ShippedStory("ParsedJSON_New"));
        content_.Text("JSON_Info_Old", ShippedStory("JSON_Info_Old"));
        content_.Text("JSON_Info_New", ShippedStory("JSON_Info_New"));
    }

    void BootAndAgree(const std::string& storyVersion) {
        // The configuration is served before the boot that fetches it. With "new" the pieces join
        // to {"story_version": "new"}.
        remote_.Serve(R"({"story_version": ")" + storyVersion + "\"}");
        BootToGame();
        Play({{"Agree", "Start"}});
    }

    // Returns void because the ASSERT macros leave the function with a plain return. A failed step
    // ends the list, since the following captions would be looked for on the wrong passage.
    void Play(const std::vector<Move>& steps) {
        for (const Move& step : steps) {
            SCOPED_TRACE("tapping \"" + step.caption + "\"");
            ASSERT_NO_FATAL_FAILURE(TapButton(step.caption));
            // A choice with a preview opens the screenplay screen first; its Pick takes the choice.
            if (std::ranges::count(ShownButtons(), std::string("Pick")) > 0) {
                ASSERT_NO_FATAL_FAILURE(TapButton("Pick"));
            }
            // A refused choice is recognised by the passage staying the same, so such a move names
            // the passage it was tapped on.
            ASSERT_EQ(NewMainViewController::instance->currentLevel, step.passage);
            EXPECT_FALSE(NewMainViewController::instance->mainText->text.empty());
            if (step.hud) {
                EXPECT_EQ(ShownHud(), *step.hud);
            }
        }
    }

    Hud ShownHud() {
        auto& hud = *Runtime().FindObjectOfType<Game::Mediator>();
        // The order must match the one described at Hud, because the lists are compared position
        // by position. Each display is a list of texts that needs at least one entry, and its
        // first entry is the one read.
        return {hud.moneyText.front()->text,    hud.diamondsText.front()->text,
                hud.audienceText.front()->text, hud.subscribersText.front()->text,
                hud.ratingText.front()->text,   hud.levelCountText.front()->text};
    }
};

// The old story up to the show's crisis, where its two endings part.
const std::vector<Move> oldStoryToTheCrisis{
    {"Head for the tram", "TramRide", Hud{"$500K", "10", "0", "0", "0", "Level 0"}},
    {"Get off at Channel Nine", "Lobby"},
    {"Take the lift to floor nine", "Elevator"},
    {"Find William", "Newsroom"},
    {"Sort out the crew's dinner", "CateringCall"},
    {"Order proper catering ($20K)", "CateringGood", Hud{"$480K", "10", "0", "0", "4", "Level 0"}},
    {"Back upstairs", "Newsroom"},
    {"Meet the guest at the airport", "GateWait"},
    {"Wait at the gate", "GuestMeet"},
    {"Book him a limousine (2 diamonds)", "GuestLimo", Hud{"$480K", "8", "0", "0", "9", "Level 0"}},
    {"Back to the newsroom", "Newsroom"},
    {"Find the missing reel", "ReelHunt"},
    {"Search behind the old reels", "ReelFound", Hud{"$480K", "8", "200", "0", "12", "Level 0"}},
    {"Back to the newsroom", "Newsroom"},
    {"Run to the control room", "Crisis"},
};

// Money runs $500K - $20K catering = $480K, which is less than the $490K gala look, so that choice
// is refused; the $40K suit then leaves $440K. Diamonds go from 10 to 8 with the limousine, too
// few for the palette at 10.
TEST_F(ShippedStoryTest, TheOldStoryPlaysToItsEndWithTheHudKeepingScore) {
    BootAndAgree("");
    Play(oldStoryToTheCrisis);
    Play({
        {"Host the show yourself", "Wardrobe"},
        // Too dear after the catering: refused, and nothing moves.
        {"The sequined gala look ($490K)", "Wardrobe", Hud{"$480K", "8", "200", "0", "12", "Level 0"}},
        {"The sharp suit ($40K)", "SuitUp", Hud{"$440K", "8", "200", "0", "17", "Level 0"}},
        {"Sit down for make-up", "Makeup"},
        {"Kaily's miracle palette (10 diamonds)", "Makeup", Hud{"$440K", "8", "200", "0", "17", "Level 0"}},
        {"Just powder, please", "Countdown"},
        {"Walk into the light", "OnAir"},
        {"Welcome your guest", "Interview"},
        {"Ask about his comeback", "Applause", Hud{"$540K", "8", "5200", "900", "32", "Level 0"}},
        {"Find Catherine after the show", "CatherineThanks"},
        {"Go up to the roof", "Afterparty"},
        {"Go home and sleep", "Ratings"},
        {"Take the lift to the top floor", "Upstairs"},
        {"Take the host's chair", "Contract"},
        {"Read the small print", "Lawyer"},
        {"Sign", "end", Hud{"$540K", "8", "5200", "900", "32", "Level 1"}},
    });
    // Replaying puts money, audience, subscribers, rating and level back to their start values,
    // while the diamonds stay at the 8 left from the first play-through.
    Play({{"Play again", "Start", Hud{"$500K", "8", "0", "0", "0", "Level 0"}}});
}

// Takes the other branch at the crisis, which reaches its ending in two moves.
TEST_F(ShippedStoryTest, TheOldStoryCanEndOnTheFlightOut) {
    BootAndAgree("");
    Play(oldStoryToTheCrisis);
    Play({{"Run last year's rerun and slip away", "Escape"}, {"Board the plane", "Rozidava_end"}});
}

TEST_F(ShippedStoryTest, TheNewStoryStartsWithItsOwnMoneyAndEndsOnTheFlightOutAfterSigning) {
    BootAndAgree("new");
    // The two refusals among the hires follow from the running totals: 13 diamonds do not cover
    // the dream set at 15, and $800K - $120K for the proper set leaves $680K, short of the $800K
    // legend. The three affordable hires then cost $60K, $50K and $25K, which brings $680K down to
    // the $545K checked at AssistMedium.
    Play({
        {"Call Kaily", "KailyCall", Hud{"$700K", "10", "0", "0", "0", "Level 0"}},
        {"Rent Studio Nine for the day ($50K)", "StudioDay", Hud{"$650K", "10", "700", "90", "4", "Level 0"}},
        {"Wrap and watch the footage", "Rushes"},
        {"Knock on the editor's door across the hall", "AnnMeet"},
        {"Thank her and edit it yourself", "SoloEdit"},
        {"Upload the pilot", "Upload", Hud{"$650K", "13", "2300", "390", "18", "Level 1"}},
        {"Read the comments", "Comments"},
        {"Reply to William", "WilliamCafe"},
        {"Ask him what he means", "WilliamPlan"},
        {"Go to the Lumen Creative Fund", "FundOffice"},
        {"Pitch a bold mystery drama", "PitchBold", Hud{"$800K", "13", "2300", "390", "23", "Level 1"}},
        {"Back to the garage", "SetBuilder"},
        {"Call in a favour for the dream set (15 diamonds)", "SetBuilder"},
        {"A proper set ($120K)", "SetProper"},
        {"Start hiring the crew", "CamHire"},
        {"Hire the legend who shot Harbour Lights ($800K)", "CamHire"},
        {"Hire the reliable pro ($60K)", "CamPro"},
        {"Next: the designer", "DesignHire"},
        {"The theatre designer ($50K)", "DesignPro"},
        {"Last chair: an assistant", "AssistHire"},
        {"An organised assistant ($25K)", "AssistMedium", Hud{"$545K", "13", "2300", "390", "35", "Level 1"}},
        {"Roll camera on episode one", "FirstShoot"},
        {"Cut! Print it", "EpisodeLive"},
        {"Celebrate on the roof", "Wrap"},
        {"Go to Vanguard Tower", "AlexTower"},
        {"Sign the contract", "SignVanguard"},
        {"Tell Kaily", "KailyTears"},
        {"Try to explain", "KailyGoodbye"},
        {"Walk out into the night", "QuayAlone"},
        {"Book a one-way ticket", "Airport"},
        {"Board the plane", "Rozidava_end", Hud{"$4M", "13", "8300", "1090", "21", "Level 2"}},
    });
}

}  // namespace
