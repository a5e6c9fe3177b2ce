/*
 * Runs the story linter on small hand-written stories and checks the exact findings it returns.
 * Each row of the table holds the passages of one story as JSON text. Lint wraps that text into a
 * whole document, parses it and checks the level against a fixed starting state, and the test
 * compares the result with the row's list. The rows share no state, since each call builds its own
 * parser result, data folder and context. The findings depend on what a reader can carry along a
 * path (values, money, diamonds), so the numbers in a row matter as much as its links.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/DataFolder.h"
#include "engine/save/RealFileSystem.h"
#include "game/persistence/SaveLoader.h"
#include "game/story/ParserJSONToLevel.h"
#include "game/story/StoryLint.h"
#include "tests/support/StoryLintFindingPrinter.h"

namespace {

using Game::StoryLintFinding;

// One story and the complete result expected of it. A row without findings claims that the linter
// stays silent about the whole story, not just about the point that the row is named after.
struct Case {
    // Goes into the failure trace, so it has to tell this row apart from its neighbours.
    const char* what;
    // Comma-separated objects without the enclosing brackets, which Lint adds. Money appears both
    // as a number (300000) and as a string ("-700000"), so the rows cover both spellings.
    const char* passages;  // the elements of "passages"
    // Passage name first, then the message, both compared word for word. The order counts too: in
    // the row about too few diamonds, the finding for "Bonus" has to come before the one for
    // "end".
    std::vector<StoryLintFinding> findings;
};

// Takes the text through the real parser instead of building a level by hand, so a row also
// depends on the JSON form that the parser accepts. The rows further assume that a reader starts
// with 10 diamonds, a number not spelled out here: 10 + 5 earned pays a gate of 15, while 10 + 4
// leaves 14 and the gate stays shut.
std::vector<StoryLintFinding> Lint(const std::string& passages) {
    auto parsed =
        Game::ParserJSONToLevel::ParseJSONToLevel("{\"passages\": [" + passages + "]}", "ParsedJSON_Old");
    // A row with broken JSON fails here with the parser's own message. This has to be an EXPECT,
    // because the ASSERT macros return without a value and do not compile in a function that
    // returns one.
    EXPECT_TRUE(parsed.Ok()) << parsed.ErrorMessage();
    // Declared before the folder that is built from it, so it is destroyed after the folder.
    Engine::RealFileSystem files;
    Engine::DataFolder folder(std::string(), files);
    // Every picture counts as present, so rows can leave pictures out of consideration. Both ends
    // of the starting money are 500000, which makes the sums exact. With a job that pays 300000 a
    // reader can hold 800000 and afford the yacht at 700000. When the job costs 300000 instead,
    // the paths reach the shop with 200000 or 500000, so the best is 500000 and the purchase is
    // reported.
    const Game::StoryLintContext context{
        .hasPicture = [](std::string_view) { return true; },
        .startData = Game::SaveLoader(folder).GetStartData(),
        .infoPassages = nullptr,
        .startMoney = {500000, 500000},
    };
    // The verdict is about paths, not single passages. When "A" sets the flag and leads to "C",
    // the block in "C" can apply, even though the way through "B" brings no flag. Send "A" to the
    // end instead and the block is dead, and so is "D", whose one incoming link is in that block.
    // That is why one fault can give two findings.
    return Game::LintStory(parsed.Value(), context);
}

// Each fault next to a twin that differs only where the fault is, and is clean.
TEST(StoryProofsTest, EachProofFindsItsFaultAndPassesItsTwin) {
    const Case cases[] = {
        {"a value set in one branch enables a block where that branch leads",
         R"({"name": "Start", "links": [{"name": "a", "link": "A"}, {"name": "b", "link": "B"}]},
            {"name": "A", "flag": "yes", "links": [{"name": "on", "link": "C"}]},
            {"name": "B", "links": [{"name": "on", "link": "C"}]},
            {"name": "C", "links": [{"name": "out", "link": "end"}],
             "if": [{"conditions": [{"flag": "yes"}], "links": [{"name": "secret", "link": "D"}]}]},
            {"name": "D", "links": [{"name": "out", "link": "end"}]},
            {"name": "end"})",
         {}},
        {"a value set only in a branch that never meets the block",
         R"({"name": "Start", "links": [{"name": "a", "link": "A"}, {"name": "b", "link": "B"}]},
            {"name": "A", "flag": "yes", "links": [{"name": "out", "link": "end"}]},
            {"name": "B", "links": [{"name": "on", "link": "C"}]},
            {"name": "C", "links": [{"name": "out", "link": "end"}],
             "if": [{"conditions": [{"flag": "yes"}], "links": [{"name": "secret", "link": "D"}]}]},
            {"name": "D", "links": [{"name": "out", "link": "end"}]},
            {"name": "end"})",
         {{"C",
           "if[0] never applies on any path from \"Start\": no path brings the values it tests of \"flag\""},
          {"D", "cannot be reached from \"Start\""}}},
        {"an else block whose blocks may all fail",
         R"({"name": "Start", "links": [{"name": "a", "link": "A"}, {"name": "b", "link": "C"}]},
            {"name": "A", "mood": "calm", "links": [{"name": "on", "link": "C"}]},
            {"name": "C", "if": [{"conditions": [{"mood": "calm"}], "links": [{"name": "rest", "link": "end"}]}],
             "else": [{"links": [{"name": "run", "link": "Rozidava_end"}]}]},
            {"name": "end"}, {"name": "Rozidava_end"})",
         {}},
        {"an else block after a block that always applies",
         R"({"name": "Start", "mood": "calm", "links": [{"name": "on", "link": "C"}]},
            {"name": "C", "if": [{"conditions": [{"mood": "calm"}], "links": [{"name": "rest", "link": "end"}]}],
             "else": [{"links": [{"name": "run", "link": "Rozidava_end"}]}]},
            {"name": "end"}, {"name": "Rozidava_end"})",
         {{"C",
           "else[0] never applies on any path from \"Start\": a block of \"if\" on \"mood\" always applies "
           "before it"},
          {"Rozidava_end", "cannot be reached from \"Start\""}}},
        {"a cost paid for by a payment on the way",
         R"({"name": "Start", "links": [{"name": "work", "link": "Job"}, {"name": "shop", "link": "Shop"}]},
            {"name": "Job", "money": 300000, "links": [{"name": "shop", "link": "Shop"}]},
            {"name": "Shop", "links": [{"name": "buy", "link": "Yacht"}, {"name": "walk", "link": "end"}]},
            {"name": "Yacht", "money": "-700000", "links": [{"name": "sail", "link": "end"}]},
            {"name": "end"})",
         {}},
        {"a cost more than any path holds",
         R"({"name": "Start", "links": [{"name": "work", "link": "Job"}, {"name": "shop", "link": "Shop"}]},
            {"name": "Job", "money": -300000, "links": [{"name": "shop", "link": "Shop"}]},
            {"name": "Shop", "links": [{"name": "buy", "link": "Yacht"}, {"name": "walk", "link": "end"}]},
            {"name": "Yacht", "money": "-700000", "links": [{"name": "sail", "link": "end"}]},
            {"name": "end"})",
         {{"Shop",
           "the choice \"buy\" to \"Yacht\" can never be paid for: it costs 700000 money, and a reader holds "
           "at "
           "most 500000 here"}}},
        {"a free way on beside the costly ones",
         R"({"name": "Start", "links": [{"name": "spend", "link": "Spree"}, {"name": "save", "link": "Hire"}]},
            {"name": "Spree", "money": -495000, "links": [{"name": "on", "link": "Hire"}]},
            {"name": "Hire", "links": [{"name": "pro", "link": "Pro"}, {"name": "myself", "link": "end"}]},
            {"name": "Pro", "money": -10000, "links": [{"name": "on", "link": "end"}]},
            {"name": "end"})",
         {}},
        {"a reader who spent everything cannot move on",
         R"({"name": "Start", "links": [{"name": "spend", "link": "Spree"}, {"name": "save", "link": "Hire"}]},
            {"name": "Spree", "money": -495000, "links": [{"name": "on", "link": "Hire"}]},
            {"name": "Hire", "links": [{"name": "pro", "link": "Pro"}, {"name": "gem", "link": "Gem"}]},
            {"name": "Pro", "money": -10000, "links": [{"name": "on", "link": "end"}]},
            {"name": "Gem", "diamonds": -11, "links": [{"name": "on", "link": "end"}]},
            {"name": "end"})",
         {{"Hire",
           "the choice \"gem\" to \"Gem\" can never be paid for: it costs 11 diamonds, and a reader who "
           "never buys "
           "holds at most 10 here"},
          {"Hire",
           "every choice can be refused: a reader may arrive with 5000 money and 10 diamonds, and can pay "
           "for none "
           "of them"}}},
        {"a task paid for once, which the joined values would let a reader pay for again and again",
         R"({"name": "Start", "task": "todo", "links": [{"name": "on", "link": "Hub"}]},
            {"name": "Hub", "links": [{"name": "shop", "link": "Shop"}],
             "if": [{"conditions": [{"task": "todo"}], "links": [{"name": "pay", "link": "Pay"}]}]},
            {"name": "Pay", "money": -200000, "task": "done", "links": [{"name": "back", "link": "Hub"}]},
            {"name": "Shop", "links": [{"name": "buy", "link": "Buy"}]},
            {"name": "Buy", "money": -250000, "links": [{"name": "on", "link": "end"}]},
            {"name": "end"})",
         {}},
        {"diamonds for an ending earned on the way",
         R"({"name": "Start", "links": [{"name": "earn", "link": "Bonus"}]},
            {"name": "Bonus", "diamonds": 5, "links": [{"name": "on", "link": "Gate"}, {"name": "home", "link": "Rozidava_end"}]},
            {"name": "Gate", "diamonds": -15, "links": [{"name": "in", "link": "end"}]},
            {"name": "end"}, {"name": "Rozidava_end"})",
         {}},
        {"an ending behind more diamonds than a reader who never buys holds",
         R"({"name": "Start", "links": [{"name": "earn", "link": "Bonus"}]},
            {"name": "Bonus", "diamonds": 4, "links": [{"name": "on", "link": "Gate"}, {"name": "home", "link": "Rozidava_end"}]},
            {"name": "Gate", "diamonds": -15, "links": [{"name": "in", "link": "end"}]},
            {"name": "end"}, {"name": "Rozidava_end"})",
         {{"Bonus",
           "the choice \"on\" to \"Gate\" can never be paid for: it costs 15 diamonds, and a reader who "
           "never buys "
           "holds at most 14 here"},
          {"end", "needs more diamonds than a reader who never buys can hold"}}},
        {"diamonds carried through a restart pay on a later play-through",
         R"({"name": "Start", "links": [{"name": "earn", "link": "Bonus"}, {"name": "gate", "link": "Gate"}]},
            {"name": "Bonus", "diamonds": 5, "links": [{"name": "again", "link": "Start"}]},
            {"name": "Gate", "diamonds": -100, "links": [{"name": "in", "link": "end"}]},
            {"name": "end"})",
         {}},
        {"conditions on a value the game sets, or a passage does",
         R"({"name": "Start", "mood": "calm", "links": [{"name": "on", "link": "end"}],
             "if": [{"conditions": [{"you": "0_female_jacket"}], "links": [{"name": "twirl", "link": "end"}]},
                    {"conditions": [{"mood": "calm"}], "text": "."}]},
            {"name": "end"})",
         {}},
        {"a condition on a value nothing sets",
         R"({"name": "Start", "links": [{"name": "on", "link": "end"}],
             "if": [{"conditions": [{"mood": "calm"}], "text": "."}]},
            {"name": "end"})",
         {{"Start", "if[0] tests \"mood\", which no passage sets"}}},
        {"a block's choices under a value its own passage replaces",
         R"({"name": "Start", "mood": "calm", "links": [{"name": "on", "link": "C"}]},
            {"name": "C", "mood": "tense", "links": [{"name": "out", "link": "end"}],
             "if": [{"conditions": [{"mood": "calm"}], "text": " Calm.", "links": [{"name": "rest", "link": "end"}]}]},
            {"name": "end"})",
         {{"C", "the choices of if[0] are never shown on any path from \"Start\""}}},
    };
    // The checks in Lint and below do not abort, so one failing row does not hide the results of
    // the rows after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Matches element by element in order and requires equal length. An empty list therefore
        // demands no findings at all, and an additional finding fails a row just as a missing one
        // does.
        EXPECT_THAT(Lint(c.passages), testing::ElementsAreArray(c.findings));
    }
}

}  // namespace
