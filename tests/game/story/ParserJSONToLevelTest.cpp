/*
 * Feeds story texts to the parser and checks either the ordered passages it returns or the error
 * message it gives. An error begins with the asset key passed in, and most go on to a line and
 * column, both counted from 1. Syntax errors come from reading the JSON; the rules on top of it
 * require "passages" to be an array of objects, each with a text name that no other passage has.
 * Several tests pin exact positions, so changing a test text, even by a space, means working out
 * its columns again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/story/ParserJSONToLevel.h"
#include "tests/support/StoryBuilder.h"
#include "tests/support/StoryGenerator.h"

namespace {

using Game::ParserJSONToLevel;
using Testing::StoryBuilder;

// Walks the passages in the order the story holds them, so comparing the result with a list checks
// the order as well as the names.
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
    // Compared whole in one test and only as the beginning of the real message in another, so what
    // it must contain depends on the test that uses it.
    std::string message;
};

TEST(ParserJSONToLevelTest, BadDocumentsFailWithTheAssetKeyAndWhere) {
    // Builder texts have no spaces, which gives the columns: the opening takes 13 characters, so
    // passages[0] starts at column 14. {"name":"Start"} is 16 long and a comma follows, so
    // passages[1] starts at 14 + 16 + 1 = 31. A syntax error inside a passage also names that
    // passage; one before any passage gives the position alone.
    const BadCase cases[] = {
        {"not JSON", "{\"passages\": [\n  {\"name\": \"Start\",}\n]}",
         "ParsedJSON_New: line 2, column 20: syntax error while parsing object key - unexpected '}'; "
         "expected string literal, in passages[0] \"Start\" (line 2, column 3)"},
        {"not JSON before any passage", "{\"passages\" [",
         "ParsedJSON_New: line 1, column 13: syntax error while parsing object separator - unexpected '['; "
         "expected ':'"},
        {"top level not an object", "[]", "ParsedJSON_New: the top level is not an object"},
        {"passages an object", R"({"passages":{"name":"Start"}})",
         "ParsedJSON_New: \"passages\" (line 1, column 13) is not an array"},
        {"passages a text", R"({"passages":"Start"})",
         "ParsedJSON_New: \"passages\" (line 1, column 13) is not an array"},
        {"passages null", R"({"passages":null})",
         "ParsedJSON_New: \"passages\" (line 1, column 13) is not an array"},
        {"passage not an object", StoryBuilder().Passage("Start").Done().RawPassage(R"("Next")").Build(),
         "ParsedJSON_New: passages[1] (line 1, column 31) is not an object"},
        {"passage without a name",
         StoryBuilder().Passage("Start").Done().RawPassage(R"({"text":"no name"})").Build(),
         "ParsedJSON_New: passages[1] (line 1, column 31) has no \"name\" text"},
        {"name that is a number", StoryBuilder().RawPassage(R"({"name":5})").Build(),
         "ParsedJSON_New: passages[0] (line 1, column 14) has no \"name\" text"},
        {"name that is null", StoryBuilder().RawPassage(R"({"name":null})").Build(),
         "ParsedJSON_New: passages[0] (line 1, column 14) has no \"name\" text"},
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
         "ParsedJSON_New: passages[2] (line 1, column 47) repeats the name \"Start\" of passages[0] (line 1, "
         "column 14)"},
    };
    for (const BadCase& c : cases) {
        auto story = ParserJSONToLevel::ParseJSONToLevel(c.text, "ParsedJSON_New");
        // Stops before the message of a story that loaded after all is asked for.
        ASSERT_FALSE(story.Ok()) << c.what;
        EXPECT_EQ(story.ErrorMessage(), c.message) << c.what;
    }
}

TEST(ParserJSONToLevelTest, NoPassagesGiveAnEmptyStory) {
    // A missing "passages" gives an empty story, whereas one that is present but null is refused,
    // as the bad documents above show.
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
    // The story is moved out of the result before its passages are read, so they must stay valid
    // when the story changes place.
    Game::ParsedStory story = std::move(parsed).Value();
    // The new content has the same length, so it overwrites the old buffer. A passage that still
    // pointed into it would now read spaces.
    text.assign(text.size(), ' ');  // the story must not depend on the text it came from

    // A sorted container would put "a" before "b" and fail here.
    EXPECT_EQ(Names(story), (std::vector<std::string>{"Start", "b", "end", "a"}));
    Engine::JsonValue passages = story.document->Root()["passages"];
    for (std::size_t i = 0; i < story.levels.Size(); ++i) {
        // Asks for the same node and not just equal content, so each entry must refer into the
        // document the story holds.
        EXPECT_TRUE(story.levels.At(i).second.SameNode(passages[i])) << i;
    }
    const Engine::JsonValue* start = story.levels.Find("Start");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ((*start)["text"].GetString(), "Привет");
    EXPECT_EQ((*start)["money"].TextForm(), "-100");
    // The index is spelled as std::size_t because a plain 0 is also a null pointer constant and
    // could be taken for a text key.
    EXPECT_EQ((*start)["links"][std::size_t{0}]["link"].GetString(), "b");
    EXPECT_EQ((*start)["if"][std::size_t{0}]["conditions"].CompactJson(), R"([{"you":"girl"}])");
    EXPECT_EQ((*start)["else"][std::size_t{0}]["text"].GetString(), "Кто ты?");
    // The text form of a true value has a capital letter, unlike the JSON it was read from.
    EXPECT_EQ((*story.levels.Find("b"))["met"].TextForm(), "True");
    EXPECT_EQ(story.levels.Find("start"), nullptr);  // names are case-sensitive
}

// Cases in the manner of the well-known JSON conformance suites, each standing as a value in a story that
// is otherwise sound: the must-accept ones load, the must-reject ones fail and say where.
TEST(ParserJSONToLevelTest, ConformanceCasesAreAcceptedOrRefusedWithAPosition) {
    // A key repeated inside an ordinary object is accepted; only the names of passages have to be
    // unique.
    const struct {
        const char* value;
        const char* position;  // nullptr: must be accepted
    } cases[] = {
        {"[]", nullptr},
        {"{}", nullptr},
        {R"({"":0})", nullptr},
        {R"({"a":1,"a":2})", nullptr},
        {"[-0]", nullptr},
        {"[1E+2, 1e-2, 0.5, -12.75E3]", nullptr},
        {"[-9223372036854775808]", nullptr},
        {R"(["\u00e9\ud834\udd1e\/\b\f\n\r\t\\\""])", nullptr},
        {"[\"\xc3\xa9\xe2\x82\xac\"]", nullptr},
        {R"([[[[[[[[[[]]]]]]]]]])", nullptr},
        {"\t[ 1 ,\r\n 2 ]\n", nullptr},
        {"[true, false, null]", nullptr},
        {"[1,]", "line 2, column 13"},
        {"[1,,2]", "line 2, column 13"},
        {R"({"a":1,})", "line 2, column 17"},
        {R"({"a" 1})", "line 2, column 15"},
        {R"({'a':1})", "line 2, column 11"},
        {"{1:1}", "line 2, column 11"},
        {"[01]", "line 2, column 12"},
        {"[1.]", "line 2, column 13"},
        {"[.5]", "line 2, column 11"},
        {"[+1]", "line 2, column 11"},
        {"[1e]", "line 2, column 13"},
        {"[0x10]", "line 2, column 12"},
        {"[NaN]", "line 2, column 11"},
        {"[Infinity]", "line 2, column 11"},
        {"[tru]", "line 2, column 14"},
        {R"(["\a"])", "line 2, column 13"},
        {R"(["\u12"])", "line 2, column 16"},
        {"[\"a\x01\"]", "line 2, column 13"},
        {"[\"tab\there\"]", "line 2, column 15"},
        {"[\"\xff\"]", "line 2, column 12"},
        {R"(["unterminated])", "line 2, column 26"},
        {"[1 2]", "line 2, column 13"},
        {"[", "line 2, column 11"},
        {"/* comment */ 1", "line 2, column 10"},
    };
    for (const auto& c : cases) {
        const std::string text = std::string("{\"passages\": [],\n \"case\": ") + c.value + "}";
        auto story = ParserJSONToLevel::ParseJSONToLevel(text, "ParsedJSON_New");
        if (c.position == nullptr) {
            EXPECT_TRUE(story.Ok()) << c.value << ": " << story.ErrorMessage();
            continue;
        }
        ASSERT_FALSE(story.Ok()) << c.value;
        // Only the position is fixed here; the wording after it is left open.
        EXPECT_TRUE(story.ErrorMessage().starts_with(std::string("ParsedJSON_New: ") + c.position + ": "))
            << c.value << ": " << story.ErrorMessage();
    }
}

TEST(ParserJSONToLevelTest, NestingDeeperThanTheLimitIsRefusedWhereItBegins) {
    const auto nested = [](std::size_t depth) {
        // The outer object is the first level, so depth - 1 brackets bring the nesting to depth.
        return "{\"passages\": [], \"deep\":" + std::string(depth - 1, '[') + std::string(depth - 1, ']') +
               "}";
    };
    EXPECT_TRUE(ParserJSONToLevel::ParseJSONToLevel(nested(Engine::JsonDocument::maximumNesting), "S").Ok());
    auto deep = ParserJSONToLevel::ParseJSONToLevel(nested(Engine::JsonDocument::maximumNesting + 1), "S");
    ASSERT_FALSE(deep.Ok());
    // The text before the brackets is 24 characters long, so the first bracket is at column 25. At
    // a depth of 1025 the last of the 1024 opening brackets is the one too many, at 25 + 1023 =
    // 1048.
    EXPECT_EQ(deep.ErrorMessage(), "S: line 1, column 1048: values are nested deeper than 1024");
}

// What a writer editing the story by hand gets wrong, each told with the passage and where it is.
TEST(ParserJSONToLevelTest, WritersMistakesNameThePassageAndThePosition) {
    // The byte-order mark case shows that columns count characters and not bytes, and leave the
    // mark out. The first passage starts at column 15; it is 14 characters long, though its
    // two-letter name takes four bytes, and a comma and a space follow, so the second starts at 15
    // + 14 + 2 = 31.
    const BadCase cases[] = {
        {"trailing comma", "{\"passages\": [\n  {\"name\": \"Start\", \"text\": \"Hi\",}\n]}",
         "S: line 2, column 34: syntax error while parsing object key - unexpected '}'; expected string "
         "literal"},
        {"a passage without a name",
         "{\"passages\": [\n  {\"name\": \"Start\"},\n  {\"text\": \"Who am I?\"}\n]}",
         "S: passages[1] (line 3, column 3) has no \"name\" text"},
        {"a repeated name, with CRLF and tabs",
         "{\"passages\": [\r\n\t{\"name\": \"Start\"},\r\n\t{\"name\": \"Start\"}\r\n]}",
         "S: passages[1] (line 3, column 2) repeats the name \"Start\" of passages[0] (line 2, column 2)"},
        {"a byte-order mark and a repeated name",
         "\xEF\xBB\xBF{\"passages\": [{\"name\": \"\xD0\xA1\xD1\x82\"}, {\"name\": \"\xD0\xA1\xD1\x82\"}]}",
         "S: passages[1] (line 1, column 31) repeats the name \"\xD0\xA1\xD1\x82\" of passages[0] (line 1, "
         "column 15)"},
        {"passages not an array", "{\"name\": \"x\",\n \"passages\": {\"name\": \"Start\"}}",
         "S: \"passages\" (line 2, column 14) is not an array"},
        {"a tab inside a text", "{\"passages\": [\n  {\"name\": \"Start\", \"text\": \"a\tb\"}]}",
         "S: line 2, column 31: "},
    };
    for (const BadCase& c : cases) {
        auto story = ParserJSONToLevel::ParseJSONToLevel(c.text, "S");
        ASSERT_FALSE(story.Ok()) << c.what;
        // Cuts the real message to the length of the expected one, so a case may stop early. The
        // tab case gives the position and leaves the rest open.
        EXPECT_EQ(story.ErrorMessage().substr(0, c.message.size()), c.message)
            << c.what << ": " << story.ErrorMessage();
    }
}

TEST(ParserJSONToLevelTest, GeneratedStoryLoadsWithEveryChoiceLeadingToAPassage) {
    std::string text = Testing::StoryGenerator::Generate(300, 7);
    auto parsed = ParserJSONToLevel::ParseJSONToLevel(text, "ParsedJSON_New");
    ASSERT_TRUE(parsed.Ok()) << parsed.ErrorMessage();
    const Game::ParsedStory& story = parsed.Value();
    // Has to hold before the passages at 0 and 299 are read below.
    ASSERT_EQ(story.levels.Size(), 300u);
    EXPECT_EQ(story.levels.At(0).first, "Start");
    EXPECT_EQ(story.levels.At(299).first, "end");
    for (const auto& [name, passage] : story.levels) {
        // Looks up the target of each link by its exact name. The output of a failure gives both
        // the passage and the link, which is needed to find the spot among 300 passages.
        for (Engine::JsonValue link : passage["links"].GetElements()) {
            EXPECT_TRUE(story.levels.Contains(link["link"].GetString()))
                << name << " -> " << link.CompactJson();
        }
    }
}

}  // namespace
