#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/story/MissingPassageError.h"
#include "tests/game/story/StoryControllerFixture.h"

namespace {

using Game::Value;
using Testing::SavedEntries;

struct Case {
    std::string title;
    std::string passage;  // the JSON object of the passage "P"
    SavedEntries saved;
    // Entries of the resolved level, as text ("<missing>" for an absent key).
    std::vector<std::pair<std::string, std::string>> expected;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.title; }

// Three blocks choose among values of "you"; "else" is the fallback of that run.
const std::string chooseByYou = R"({"name": "P", "text": "T", "character": "none",
    "if": [{"conditions": [{"you": "a"}], "character": "ca", "text": "A"},
           {"conditions": [{"you": "b"}], "character": "cb", "text": "B"},
           {"conditions": [{"you": "c"}], "character": "cc", "text": "C"}],
    "else": [{"character": "fallback", "text": "E"}]})";

const Case cases[] = {
    {"no text and no blocks gets an empty text",
     R"({"name": "P", "type": "left", "money": -100})",
     {},
     {{"text", ""}, {"type", "left"}, {"money", "-100"}, {"name", "P"}}},
    {"an applying block appends its text without a separator",
     R"({"name": "P", "text": "T", "if": [{"conditions": [{"k": "v"}], "text": "U"}]})",
     {{"k", Value(std::string("v"))}},
     {{"text", "TU"}}},
    {"no applying block: else appends after a line break",
     R"({"name": "P", "text": "T", "if": [{"conditions": [{"k": "v"}], "text": "U"}], "else": [{"text": "V"}]})",
     {{"k", Value(std::string("other"))}},
     {{"text", "T\nV"}}},
    {"a run of blocks on one key: only the matching one applies, else stays out",
     chooseByYou,
     {{"you", Value(std::string("b"))}},
     {{"text", "TB"}, {"character", "cb"}}},
    {"a run of blocks on one key: nothing matches, only else applies",
     chooseByYou,
     {{"you", Value(std::string("z"))}},
     {{"text", "T\nE"}, {"character", "fallback"}}},
    {"a block on another key starts a new run, so else applies after an applied block",
     R"({"name": "P", "text": "T",
         "if": [{"conditions": [{"x": "1"}], "text": "X"}, {"conditions": [{"y": "1"}], "text": "Y"}],
         "else": [{"text": "E"}]})",
     {{"x", Value(std::string("1"))}},
     {{"text", "TX\nE"}}},
    {"empty conditions always apply and set the applied flag without starting a run",
     R"({"name": "P", "text": "T",
         "if": [{"conditions": [{"x": "1"}], "text": "X"}, {"conditions": [], "text": "A"}, {"text": "M"}],
         "else": [{"text": "E"}]})",
     {},
     {{"text", "TAM"}}},
    {"several applying blocks apply in order: the later value wins, every text is appended",
     R"({"name": "P", "text": "T", "background": "own",
         "if": [{"conditions": [], "background": "first", "text": "1"},
                {"conditions": [], "background": "second", "text": "2"}]})",
     {},
     {{"text", "T12"}, {"background", "second"}}},
    {"the number 5 matches a stored integer 5",
     R"({"name": "P", "if": [{"conditions": [{"n": 5}], "text": "yes"}]})",
     {{"n", Value(std::int32_t{5})}},
     {{"text", "yes"}}},
    {"the number 5 matches a stored text 5",
     R"({"name": "P", "if": [{"conditions": [{"n": 5}], "text": "yes"}]})",
     {{"n", Value(std::string("5"))}},
     {{"text", "yes"}}},
    {"the text -5 matches a stored integer -5",
     R"({"name": "P", "if": [{"conditions": [{"n": "-5"}], "text": "yes"}]})",
     {{"n", Value(std::int32_t{-5})}},
     {{"text", "yes"}}},
    {"false matches a stored boolean false",
     R"({"name": "P", "if": [{"conditions": [{"b": false}], "text": "yes"}]})",
     {{"b", Value(false)}},
     {{"text", "yes"}}},
    {"true matches a stored text True, letter case counting",
     R"({"name": "P", "if": [{"conditions": [{"b": true}], "text": "yes"}, {"conditions": [{"c": true}], "text": "no"}]})",
     {{"b", Value(std::string("True"))}, {"c", Value(std::string("true"))}},
     {{"text", "yes"}}},
    {"a condition on a key the store lacks does not apply",
     R"({"name": "P", "text": "T", "if": [{"conditions": [{"absent": ""}], "text": "U"}]})",
     {},
     {{"text", "T"}}},
    {"two matching keys in one condition object count 2 against 1 object",
     R"({"name": "P", "text": "T", "if": [{"conditions": [{"x": "1", "y": "2"}], "text": "U"}]})",
     {{"x", Value(std::string("1"))}, {"y", Value(std::string("2"))}},
     {{"text", "T"}}},
    {"two condition objects that both hold apply",
     R"({"name": "P", "text": "T", "if": [{"conditions": [{"x": "1"}, {"y": "2"}], "text": "U"}]})",
     {{"x", Value(std::string("1"))}, {"y", Value(std::string("2"))}},
     {{"text", "TU"}}},
    {"block values are stored as their text form and new keys are added",
     R"({"name": "P", "if": [{"conditions": [], "money": -50, "flag": true, "clothes": "suit"}]})",
     {},
     {{"money", "-50"}, {"flag", "True"}, {"clothes", "suit"}}},
    {"blocks never copy their conditions, choices, nested blocks or an empty key",
     R"({"name": "P", "if": [{"conditions": [], "info_links": "x", "if": "x", "else": "x", "": "x"}], "else": []})",
     {},
     {{"conditions", "<missing>"}, {"info_links", "<missing>"}, {"if", ""}, {"else", ""}, {"", "<missing>"}}},
    {"a passage with else but no if is its plain dictionary",
     R"({"name": "P", "text": "T", "else": [{"text": "E"}]})",
     {},
     {{"text", "T"}, {"else", ""}}},
    {"else blocks copy every key but the choices, their text after a line break each",
     R"({"name": "P", "text": "T", "if": [{"conditions": [{"x": "1"}]}],
         "else": [{"text": "A", "type": "right"}, {"text": "B", "conditions": "c", "links": "x"}]})",
     {},
     {{"text", "T\nA\nB"}, {"type", "right"}, {"conditions", "c"}, {"links", "<missing>"}}},
};

class ResolutionTest : public Testing::StoryControllerFixture, public testing::WithParamInterface<Case> {};

TEST_P(ResolutionTest, Resolves) {
    const Case& c = GetParam();
    LoadStory("[" + c.passage + "]");
    Save(c.saved);
    controller_->GetLevel("P");
    for (const auto& [key, text] : c.expected) {
        EXPECT_EQ(LevelText(key), text) << "key \"" << key << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ResolutionTest, testing::ValuesIn(cases));

class PassageResolutionTest : public Testing::StoryControllerFixture {};

TEST_F(PassageResolutionTest, ChoicesStayTheSubTreesOfThePassage) {
    LoadStory(R"([{"name": "P", "links": [{"name": "Go", "link": "Q"}],
                   "if": [{"conditions": [], "links": [{"name": "More", "link": "R"}]}]}])");
    controller_->GetLevel("P");
    const auto* links = std::get_if<Engine::JsonValue>(controller_->level->Find("links"));
    ASSERT_NE(links, nullptr);
    EXPECT_TRUE(links->SameNode(levelsData_->GetLevel("P")["links"]));
    const auto* conditional = std::get_if<Engine::JsonValue>(controller_->level->Find("if"));
    ASSERT_NE(conditional, nullptr);
    EXPECT_TRUE(conditional->SameNode(levelsData_->GetLevel("P")["if"]));
}

TEST_F(PassageResolutionTest, AnApplyingBlockLeavesThePassageAndTheStoreUnchanged) {
    LoadStory(R"([{"name": "P", "background": "own", "if": [{"conditions": [], "background": "block"}]}])");
    controller_->GetLevel("P");
    EXPECT_EQ(LevelText("background"), "block");
    EXPECT_EQ(levelsData_->GetLevel("P")["background"].GetString(), "own");
    EXPECT_FALSE(Game::SaveLoader::GetFromSavedData()->Contains("background"));
    // A second resolution starts from the passage again, not from the last result.
    controller_->GetLevel("P");
    EXPECT_EQ(LevelText("background"), "block");
}

TEST_F(PassageResolutionTest, LogsTheResolvedName) {
    LoadStory(R"([{"name": "Кафе"}])");
    log_.Clear();
    controller_->GetLevel("Кафе");
    EXPECT_EQ(log_.Messages(Engine::LogLevel::Info), std::vector<std::string>{"Кафе"});
}

TEST_F(PassageResolutionTest, AMissingPassageFailsAndKeepsTheLevel) {
    LoadStory(R"([{"name": "P", "text": "kept"}])");
    controller_->GetLevel("P");
    const auto previous = controller_->level;
    EXPECT_THROW(controller_->GetLevel("Gone"), Game::MissingPassageError);
    EXPECT_EQ(controller_->level, previous);
    EXPECT_EQ(LevelText("text"), "kept");
}

TEST_F(PassageResolutionTest, TryGetLevelValueReadsOnlyTheRequestedKind) {
    SetLevel({{"money", Value(std::int32_t{1500})},
              {"name", Value(std::string("Start"))},
              {"digits", Value(std::string("15"))},
              {"review", Value(true)}});
    EXPECT_EQ(controller_->TryGetLevelValue<std::int32_t>("money"), 1500);
    EXPECT_EQ(controller_->TryGetLevelValue<std::int32_t>("missing"), 0);
    EXPECT_EQ(controller_->TryGetLevelValue<std::int32_t>("digits"), 0);
    EXPECT_EQ(controller_->TryGetLevelValue<std::string>("money"), "");
    EXPECT_EQ(controller_->TryGetLevelValue<std::string>("name"), "Start");
    EXPECT_TRUE(controller_->TryGetLevelValue<bool>("review"));
    EXPECT_FALSE(controller_->TryGetLevelValue<bool>("name"));
    EXPECT_EQ(std::get<std::int32_t>(controller_->TryGetLevelValue<Value>("money")), 1500);
}

}  // namespace
