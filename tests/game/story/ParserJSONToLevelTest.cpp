#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/story/ParserJSONToLevel.h"
#include "tests/support/StoryBuilder.h"
#include "tests/support/StoryGenerator.h"

namespace {

using Game::ParserJSONToLevel;
using Testing::StoryBuilder;

std::vector<std::string> Names(const Game::ParsedStory& story) {
    std::vector<std::string> names;
    for (const auto& [name, passage] : story.levels) {
        names.push_back(name);
    }
    return names;
}

struct BadCase {
    const char* what;
    std::string text;
    std::string message;
};

TEST(ParserJSONToLevelTest, BadDocumentsFailWithTheAssetKeyAndWhere) {
    const BadCase cases[] = {
        {"not JSON", "{\"passages\": [\n  {\"name\": \"Start\",}\n]}",
         "ParsedJSON_New: line 2, column 20: syntax error while parsing object key - unexpected '}'; "
         "expected string "
         "literal"},
        {"top level not an object", "[]", "ParsedJSON_New: the top level is not an object"},
        {"passages an object", R"({"passages":{"name":"Start"}})",
         "ParsedJSON_New: \"passages\" is not an array"},
        {"passages a text", R"({"passages":"Start"})", "ParsedJSON_New: \"passages\" is not an array"},
        {"passages null", R"({"passages":null})", "ParsedJSON_New: \"passages\" is not an array"},
        {"passage not an object", StoryBuilder().Passage("Start").Done().RawPassage(R"("Next")").Build(),
         "ParsedJSON_New: passages[1] is not an object"},
        {"passage without a name",
         StoryBuilder().Passage("Start").Done().RawPassage(R"({"text":"no name"})").Build(),
         "ParsedJSON_New: passages[1] has no \"name\" text"},
        {"name that is a number", StoryBuilder().RawPassage(R"({"name":5})").Build(),
         "ParsedJSON_New: passages[0] has no \"name\" text"},
        {"name that is null", StoryBuilder().RawPassage(R"({"name":null})").Build(),
         "ParsedJSON_New: passages[0] has no \"name\" text"},
        {"repeated name",
         StoryBuilder()
             .Passage("Start")
             .Done()
             .Passage("Next")
             .Done()
             .Passage("Start")
             .Text("again")
             .Done()
             .Build(),
         "ParsedJSON_New: passages[2] repeats the name \"Start\" of passages[0]"},
    };
    for (const BadCase& c : cases) {
        auto story = ParserJSONToLevel::ParseJSONToLevel(c.text, "ParsedJSON_New");
        ASSERT_FALSE(story.Ok()) << c.what;
        EXPECT_EQ(story.ErrorMessage(), c.message) << c.what;
    }
}

TEST(ParserJSONToLevelTest, NoPassagesGiveAnEmptyStory) {
    for (std::string text : {R"({"passages":[]})", R"({})", R"({"version":2})"}) {
        auto story = ParserJSONToLevel::ParseJSONToLevel(text, "ParsedJSON_Old");
        ASSERT_TRUE(story.Ok()) << text;
        EXPECT_TRUE(story.Value().levels.Empty()) << text;
    }
}

TEST(ParserJSONToLevelTest, PassagesKeepDocumentOrderAndReferToTheDocument) {
    // clang-format off
    std::string text = StoryBuilder()
                           .Passage("Start").Set("type", "left").Text("Привет").Set("money", -100).Link("Дальше", "b")
                               .If().Condition("you", "girl").Text(", подруга").Done()
                               .Else().Text("Кто ты?").Done()
                               .Done()
                           .Passage("b").Set("type", "right").Set("met", true).Done()
                           .Passage("end").Done()
                           .Passage("a").Done()
                           .Build();
    // clang-format on
    auto parsed = ParserJSONToLevel::ParseJSONToLevel(text, "ParsedJSON_New");
    ASSERT_TRUE(parsed.Ok()) << parsed.ErrorMessage();
    Game::ParsedStory story = std::move(parsed).Value();
    text.assign(text.size(), ' ');  // the story must not depend on the text it came from

    EXPECT_EQ(Names(story), (std::vector<std::string>{"Start", "b", "end", "a"}));
    Engine::JsonValue passages = story.document->Root()["passages"];
    for (std::size_t i = 0; i < story.levels.Size(); ++i) {
        EXPECT_TRUE(story.levels.At(i).second.SameNode(passages[i])) << i;
    }
    const Engine::JsonValue* start = story.levels.Find("Start");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ((*start)["text"].GetString(), "Привет");
    EXPECT_EQ((*start)["money"].TextForm(), "-100");
    EXPECT_EQ((*start)["links"][std::size_t{0}]["link"].GetString(), "b");
    EXPECT_EQ((*start)["if"][std::size_t{0}]["conditions"].CompactJson(), R"([{"you":"girl"}])");
    EXPECT_EQ((*start)["else"][std::size_t{0}]["text"].GetString(), "Кто ты?");
    EXPECT_EQ((*story.levels.Find("b"))["met"].TextForm(), "True");
    EXPECT_EQ(story.levels.Find("start"), nullptr);  // names are case-sensitive
}

TEST(ParserJSONToLevelTest, GeneratedStoryLoadsWithEveryChoiceLeadingToAPassage) {
    std::string text = Testing::StoryGenerator::Generate(300, 7);
    auto parsed = ParserJSONToLevel::ParseJSONToLevel(text, "ParsedJSON_New");
    ASSERT_TRUE(parsed.Ok()) << parsed.ErrorMessage();
    const Game::ParsedStory& story = parsed.Value();
    ASSERT_EQ(story.levels.Size(), 300u);
    EXPECT_EQ(story.levels.At(0).first, "Start");
    EXPECT_EQ(story.levels.At(299).first, "end");
    for (const auto& [name, passage] : story.levels) {
        for (Engine::JsonValue link : passage["links"].GetElements()) {
            EXPECT_TRUE(story.levels.Contains(link["link"].GetString()))
                << name << " -> " << link.CompactJson();
        }
    }
}

}  // namespace
