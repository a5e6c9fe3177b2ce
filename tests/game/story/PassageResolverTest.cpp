/*
 * Story passages written as JSON are resolved against a set of saved values, and what comes out is
 * compared: the merged values, the typed results and the choices on offer. Each test parses its
 * passage into a Passage, which holds the document, and hands its node to the resolver together
 * with a store. The two parameterized suites keep inputs and expectations in tables, so a further
 * rule usually needs just another row. The plain tests cover typing, malformed whole numbers and
 * the passage staying unchanged. Values and choices read the same blocks by partly different
 * rules, which is why they have separate tables.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/JsonDocument.h"
#include "game/story/PassageResolver.h"

namespace {

using Game::Value;
using Game::ValueMap;
using Entries = std::vector<std::pair<std::string, Value>>;

// One passage node parsed from `json`, kept alive with its document.
class Passage {
public:
    // A parse error is reported with EXPECT because GoogleTest's fatal ASSERT returns from the
    // function, which a constructor does not allow. The test therefore carries on after a bad
    // passage, with document_ still null.
    explicit Passage(const std::string& json) {
        auto parsed = Engine::JsonDocument::Parse(json, "passage");
        EXPECT_TRUE(parsed.Ok()) << parsed.ErrorMessage();
        if (parsed.Ok()) {
            document_ = parsed.Value();
        }
    }
    // With no document to ask after a failed parse, a default JsonValue is returned, so the
    // failure is reported without a null pointer being dereferenced.
    Engine::JsonValue Node() const { return document_ ? document_->Root() : Engine::JsonValue(); }

private:
    std::shared_ptr<const Engine::JsonDocument> document_;
};

// Keys are set one after another in the order of the row. A row without entries gives an empty
// store, which is what the cases about absent keys rely on.
ValueMap Saved(const Entries& entries) {
    ValueMap saved;
    for (const auto& [key, value] : entries) {
        saved.Set(key, value);
    }
    return saved;
}

// Values are compared as text, so a stored integer -100 and a stored text "-100" look alike here,
// and the kind of a value goes unchecked. The marker for a missing key keeps "absent" apart from
// "present but empty": "else" is expected as "" in some rows, while "if" must not be there.
std::string TextAt(const Game::ResolvedPassage& resolved, const std::string& key) {
    const Value* value = resolved.Find(key);
    return value != nullptr ? Game::TextOf(*value) : "<missing>";
}

// The keys listed in `expected` are the only ones compared. A row may leave other values of the
// passage unmentioned, but a key that must not appear has to be listed.
struct ResolutionCase {
    std::string title;
    std::string passage;
    Entries saved;
    // Values of the resolved passage, as text ("<missing>" for an absent key).
    std::vector<std::pair<std::string, std::string>> expected;
};

// GoogleTest finds this overload through the type of its argument and prints the title for a
// failing case instead of the raw bytes of the struct.
void PrintTo(const ResolutionCase& c, std::ostream* out) {
    *out << c.title;
}

// Three blocks choose among values of "you"; "else" is the fallback of that run.
const std::string chooseByYou = R"({"name": "P", "text": "T", "character": "none",
    "if": [{"conditions": [{"you": "a"}], "character": "ca", "text": "A"},
           {"conditions": [{"you": "b"}], "character": "cb", "text": "B"},
           {"conditions": [{"you": "c"}], "character": "cc", "text": "C"}],
    "else": [{"character": "fallback", "text": "E"}]})";

// Defined below chooseByYou, since objects in one file are initialised in order and rows copy that
// string. With you = "b" the passage gives "TB": the blocks for "a" and "c" fail and else stays
// out. With "z" the whole run fails, so else adds a line break and "E". Only the latest run counts
// for else: x = "1" adds "X", the block on y then starts afresh and fails, giving "TX\nE". A block
// applies when its matching keys number the same as its condition objects, so two matches in one
// object fail.
const ResolutionCase resolutionCases[] = {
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
     {{"conditions", "<missing>"},
      {"info_links", "<missing>"},
      {"if", "<missing>"},
      {"else", ""},
      {"", "<missing>"}}},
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

class ResolutionTest : public testing::TestWithParam<ResolutionCase> {};

// One body serves all rows of the table: parse, resolve, then look up the expected keys.
TEST_P(ResolutionTest, Resolves) {
    const ResolutionCase& c = GetParam();
    const Passage passage(c.passage);
    // The store built by Saved is a temporary that is gone after this statement, so the resolved
    // passage has to stand without it.
    const Game::ResolvedPassage resolved = Game::PassageResolver::Resolve(passage.Node(), Saved(c.saved));
    // EXPECT lets the loop go on after a mismatch, so a failing row reports all of its wrong keys
    // at once, and the message adds the key because the texts alone would not tell them apart.
    for (const auto& [key, text] : c.expected) {
        EXPECT_EQ(TextAt(resolved, key), text) << "key \"" << key << "\"";
    }
}

// ValuesIn turns each row into a test of its own. No name function is given, so the tests are
// numbered by position, and a row inserted in the middle shifts the numbers of those after it.
INSTANTIATE_TEST_SUITE_P(Cases, ResolutionTest, testing::ValuesIn(resolutionCases));

TEST(PassageResolverTest, TypesWhatTheScreenAndTheMoveUse) {
    const Passage passage(R"({"name": "Кафе", "text": "{0} and {1}", "0": "a", "1": 2, "3": "gap",
        "speaking_character": "Анна", "character": "anna", "background": "bg", "type": "right",
        "animation": "PlusMoney", "money": -100, "level": "+3", "flag": true,
        "links": [{"name": "Go", "link": "Q"}]})");
    const Game::ResolvedPassage resolved = Game::PassageResolver::Resolve(passage.Node(), {});
    // Node() is called afresh here, so this asks whether both handles stand for one node of the
    // document, not whether they are the same object.
    EXPECT_TRUE(resolved.node.SameNode(passage.Node()));
    EXPECT_EQ(resolved.Name(), "Кафе");
    EXPECT_EQ(resolved.Text(), "{0} and {1}");
    // Placeholders are collected from the keys "0", "1" and so on up to the first gap. There is no
    // "2", so the value of "3" is left out, and the number under "1" arrives as text.
    EXPECT_EQ(resolved.placeholders, (std::vector<std::string>{"a", "2"}));
    EXPECT_EQ(resolved.SpeakingCharacter(), "Анна");
    EXPECT_EQ(resolved.Character(), "anna");
    EXPECT_EQ(resolved.Background(), "bg");
    EXPECT_EQ(resolved.Type(), "right");
    EXPECT_EQ(resolved.Animation(), "PlusMoney");
    Game::PlayerValues::Changes changes;
    // Entries that are not set stay empty, so comparing the whole of `changes` also demands that
    // no other player value is touched. The passage key "level" ends up in the entry of
    // levelCount, and the text "+3" is read as 3.
    changes[Game::PlayerValues::IndexOf(&Game::PlayerValues::money)] = -100;
    changes[Game::PlayerValues::IndexOf(&Game::PlayerValues::levelCount)] = 3;
    EXPECT_EQ(resolved.changes, changes);
    EXPECT_FALSE(resolved.notWholeNumber);
    // What entering it saves: every scalar in the passage's order, the choices left in the node.
    std::vector<std::string> keys;
    // Collected by walking the values, since looking up single keys would reveal neither a wrong
    // order nor an extra key.
    for (const auto& [key, value] : resolved.values) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys,
              (std::vector<std::string>{"name", "text", "0", "1", "3", "speaking_character", "character",
                                        "background", "type", "animation", "money", "level", "flag"}));
}

// Spaces around a number are accepted, so " -7 " counts as -7. Trailing letters, fractions and
// booleans are not, nor is 2147483648, which is one above the largest signed 32-bit integer. When
// money and rating are both wrong, money is the one named. In the last case the bad value comes
// from an applied block, so the check covers merged values too, and the valid money change of 5
// survives it.
TEST(PassageResolverTest, AWholeNumberThatIsNotOneIsNamedAndCountsZero) {
    struct Case {
        const char* passage;
        std::optional<std::string> key;  // the key named, when one is not a whole number
        std::int32_t money;              // the money change
    };
    const Case cases[] = {
        {R"({"money": " -7 "})", std::nullopt, -7},
        {R"({"money": "12abc"})", "money", 0},
        {R"({"money": 2147483648})", "money", 0},
        {R"({"money": 1.5})", "money", 0},
        {R"({"money": true, "rating": "x"})", "money", 0},
        {R"({"money": 5, "if": [{"conditions": [], "stars": "many"}]})", "stars", 5},
    };
    for (const Case& c : cases) {
        const Passage passage(c.passage);
        const Game::ResolvedPassage resolved = Game::PassageResolver::Resolve(passage.Node(), {});
        // ASSERT ends the test on a mismatch, because the key is read through the optional just
        // below. Once both sides agree, c.key alone is enough to guard that read.
        ASSERT_EQ(resolved.notWholeNumber.has_value(), c.key.has_value()) << c.passage;
        if (c.key) {
            EXPECT_EQ(resolved.notWholeNumber->key, *c.key) << c.passage;
        }
        // An empty optional never equals a number, so this also shows that a malformed money value
        // leaves a change of 0 behind rather than no change.
        EXPECT_EQ(resolved.changes[Game::PlayerValues::IndexOf(&Game::PlayerValues::money)], c.money)
            << c.passage;
    }
}

TEST(PassageResolverTest, ResolutionLeavesThePassageAsWritten) {
    const Passage passage(
        R"({"name": "P", "background": "own", "if": [{"conditions": [], "background": "block"}]})");
    const ValueMap saved;
    EXPECT_EQ(Game::PassageResolver::Resolve(passage.Node(), saved).Background(), "block");
    // The block's background went into the result alone, and the node still reads "own".
    EXPECT_EQ(passage.Node()["background"].GetString(), "own");
    // A second resolution starts from the passage again, not from the last result.
    EXPECT_EQ(Game::PassageResolver::Resolve(passage.Node(), saved).Background(), "block");
    // Plain does not consult the blocks, so the background stays "own" although the block's empty
    // conditions would let it apply in Resolve.
    const Game::ResolvedPassage plain = Game::PassageResolver::Plain(passage.Node());
    EXPECT_EQ(plain.Background(), "own");
    EXPECT_FALSE(plain.values.Contains("text"));  // no default text either
}

// Links and info links are expected separately because one block can offer the first and withhold
// the second. Both lists are compared whole, so an empty one means that nothing may be offered.
struct ChoicesCase {
    std::string title;
    std::string passage;
    Entries saved;
    std::vector<std::string> links;  // targets, in order
    std::vector<std::string> infoLinks;
};

void PrintTo(const ChoicesCase& c, std::ostream* out) {
    *out << c.title;
}

// Links gather from all applying blocks, info links from the first one after the passage's own.
// With n stored as the integer 1, the condition {"n": 1} offers link N but no info link, while
// {"n": "1"} does match for info links. Else differs as well: x = "1" applies, then the block on y
// starts a new run and fails, so the links are X and E, yet info links take nothing from else
// because some block applied.
const ChoicesCase choicesCases[] = {
    {"own links first, then those of every applying block",
     R"({"links": [{"link": "A"}], "if": [{"conditions": [], "links": [{"link": "B"}]},
         {"conditions": [{"x": "1"}], "links": [{"link": "C"}]}]})",
     {{"x", Value(std::string("1"))}},
     {"A", "B", "C"},
     {}},
    {"info links come from the first applying block only",
     R"({"info_links": [{"info_link": "own"}], "if": [
         {"conditions": [{"x": "1"}], "info_links": [{"info_link": "first"}]},
         {"conditions": [], "info_links": [{"info_link": "second"}]}]})",
     {{"x", Value(std::string("1"))}},
     {},
     {"own", "first"}},
    {"a number or boolean condition never matches for info links, though it does for links",
     R"({"if": [{"conditions": [{"n": 1}], "links": [{"link": "N"}], "info_links": [{"info_link": "n"}]},
         {"conditions": [{"b": true}], "info_links": [{"info_link": "b"}]}]})",
     {{"n", Value(std::int32_t{1})}, {"b", Value(true)}},
     {"N"},
     {}},
    {"a string condition matches a stored integer for info links",
     R"({"if": [{"conditions": [{"n": "1"}], "info_links": [{"info_link": "n"}]}]})",
     {{"n", Value(std::int32_t{1})}},
     {},
     {"n"}},
    {"links: else after a new run began, even though a block of the old run applied",
     R"({"if": [{"conditions": [{"x": "1"}], "links": [{"link": "X"}]},
         {"conditions": [{"y": "1"}], "links": [{"link": "Y"}]}],
         "else": [{"links": [{"link": "E"}], "info_links": [{"info_link": "e"}]}]})",
     {{"x", Value(std::string("1"))}},
     {"X", "E"},
     {}},
    {"info links: else only when no block applied at all",
     R"({"if": [{"conditions": [{"x": "1"}]}, {"conditions": [{"y": "1"}]}],
         "else": [{"info_links": [{"info_link": "e1"}]}, {"info_links": [{"info_link": "e2"}]}]})",
     {},
     {},
     {"e1", "e2"}},
    {"no if: else is not consulted",
     R"({"else": [{"links": [{"link": "E"}], "info_links": [{"info_link": "e"}]}]})",
     {},
     {},
     {}},
};

class ChoicesTest : public testing::TestWithParam<ChoicesCase> {};

TEST_P(ChoicesTest, FollowsTheRunOfConditions) {
    const ChoicesCase& c = GetParam();
    const Passage passage(c.passage);
    const Game::PassageChoices choices = Game::PassageResolver::Choices(passage.Node(), Saved(c.saved));
    // A link is an object, so its target is pulled out first, in order. Info links are already
    // plain strings and compare directly.
    std::vector<std::string> links;
    for (const Game::Links& link : choices.links) {
        links.push_back(link.link);
    }
    EXPECT_EQ(links, c.links);
    EXPECT_EQ(choices.infoLinks, c.infoLinks);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChoicesTest, testing::ValuesIn(choicesCases));

}  // namespace
