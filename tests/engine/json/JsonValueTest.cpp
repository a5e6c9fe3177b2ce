/*
 * Parses short JSON texts into documents and checks what the values read from them report. A
 * document is held by shared pointer, and its root leads to further values by key, index or
 * iteration. The first tests cover text forms, typed reads, missing values, order and identity,
 * and the later ones cover refused texts and their messages. The last two put the parser at its
 * limits, with a text that ends at unreadable memory and an array of more than 16 million
 * elements.
 */
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonDocument.h"
#include "engine/json/JsonValue.h"

namespace {

using Engine::ErrorCode;
using Engine::JsonDocument;
using Engine::JsonValue;

// A refused text records a failure with the parser's message and returns null. Tests that expect a
// refusal call JsonDocument::Parse themselves.
std::shared_ptr<const JsonDocument> Parse(std::string_view text) {
    auto parsed = JsonDocument::Parse(text, "test.json");
    EXPECT_TRUE(parsed.Ok()) << (parsed.Ok() ? "" : parsed.ErrorMessage());
    return parsed.Ok() ? std::move(parsed).Value() : nullptr;
}

struct TextCase {
    const char* json;
    const char* text;
};

// Strings lose their quotes, booleans are capitalised, and null, arrays and objects give empty
// text. Whole numbers keep their digits, while "100.0" becomes "100". Small numbers change to an
// exponent between 0.0001 and 0.00001, large ones between 123456789012345 and 1e15. "-0" is read
// as an integer and gives "0", but "-0.0" is a floating-point value and keeps its sign.
TEST(JsonValueTest, TextFormOfEveryKind) {
    const TextCase cases[] = {
        {R"("abc")", "abc"},
        {R"("")", ""},
        {R"("Привет, {0}!")", "Привет, {0}!"},
        {R"("a\"b\\c\n")", "a\"b\\c\n"},
        {"true", "True"},
        {"false", "False"},
        {"null", ""},
        {"[1,2]", ""},
        {"[]", ""},
        {R"({"a":1})", ""},
        {"100", "100"},
        {"-50", "-50"},
        {"0", "0"},
        {"-0", "0"},
        {"9223372036854775807", "9223372036854775807"},
        {"-9223372036854775808", "-9223372036854775808"},
        {"18446744073709551615", "18446744073709551615"},
        {"1.5", "1.5"},
        {"0.1", "0.1"},
        {"-2.25", "-2.25"},
        {"100.0", "100"},
        {"1e2", "100"},
        {"-0.0", "-0"},
        {"0.0001", "0.0001"},
        {"0.00001", "1E-05"},
        {"0.000123", "0.000123"},
        {"0.0000123", "1.23E-05"},
        {"123456789012345.0", "123456789012345"},
        {"1e15", "1E+15"},
        {"1.5e20", "1.5E+20"},
        {"1234567890123456.0", "1.234567890123456E+15"},
        {"1e100", "1E+100"},
        {"-1e-300", "-1E-300"},
        {"1.7976931348623157e308", "1.7976931348623157E+308"},
        {"0.30000000000000004", "0.30000000000000004"},
    };
    for (const TextCase& c : cases) {
        // Each sample is parsed as the sole element of an array, so "100" is parsed as "[100]" and
        // read back at index 0.
        auto document = Parse(std::string("[") + c.json + "]");
        const JsonValue value = document->Root()[std::size_t{0}];
        EXPECT_EQ(value.TextForm(), c.text) << c.json;
        // The text already in the string shows that AppendTextForm adds to it rather than
        // replacing it.
        std::string appended = "> ";
        value.AppendTextForm(appended);
        EXPECT_EQ(appended, std::string("> ") + c.text) << c.json;
        EXPECT_TRUE(value.HasTextForm(c.text)) << c.json;
        // The added "0" makes a near miss: "1.50" is the same number as "1.5" but not the same
        // text, and "0" must not match an empty text form.
        EXPECT_FALSE(value.HasTextForm(std::string(c.text) + "0")) << c.json;
    }
    EXPECT_EQ(JsonValue().TextForm(), "");
    EXPECT_TRUE(JsonValue().HasTextForm(""));
    EXPECT_FALSE(JsonValue().HasTextForm("0"));
}

TEST(JsonValueTest, KindsAndScalarReads) {
    auto document =
        Parse(R"({"s":"x","t":true,"f":false,"n":null,"i":-7,"d":2.5,"w":3.0,"u":18446744073709551615,
                              "a":[],"o":{}})");
    JsonValue root = document->Root();
    struct Case {
        const char* key;
        JsonValue::Kind kind;
    };
    const Case kinds[] = {{"s", JsonValue::Kind::String}, {"t", JsonValue::Kind::Bool},
                          {"n", JsonValue::Kind::Null},   {"i", JsonValue::Kind::Number},
                          {"d", JsonValue::Kind::Number}, {"a", JsonValue::Kind::Array},
                          {"o", JsonValue::Kind::Object}, {"nope", JsonValue::Kind::Missing}};
    // A key that holds null and a key that is absent are different kinds, Null and Missing,
    // although both have an empty text form.
    for (const Case& c : kinds) {
        EXPECT_EQ(root[c.key].GetKind(), c.kind) << c.key;
    }

    EXPECT_EQ(root["s"].GetString(), "x");
    // Reading a value as the wrong kind is no error: a string read gives empty text, a boolean
    // read gives false, and the number reads give nullopt.
    EXPECT_EQ(root["i"].GetString(), "");
    EXPECT_TRUE(root["t"].GetBool());
    EXPECT_FALSE(root["f"].GetBool());
    EXPECT_FALSE(root["s"].GetBool());

    EXPECT_EQ(root["i"].GetInt64(), -7);
    // 3.0 is whole, so it reads as the integer 3. 2.5 has a fraction, and 18446744073709551615
    // exceeds the largest signed 64-bit value, so both give nullopt instead of a rounded or
    // wrapped number.
    EXPECT_EQ(root["w"].GetInt64(), 3);
    EXPECT_EQ(root["d"].GetInt64(), std::nullopt);
    EXPECT_EQ(root["u"].GetInt64(), std::nullopt);
    EXPECT_EQ(root["s"].GetInt64(), std::nullopt);
    EXPECT_EQ(root["i"].GetDouble(), -7.0);
    EXPECT_EQ(root["d"].GetDouble(), 2.5);
    EXPECT_EQ(root["t"].GetDouble(), std::nullopt);
}

TEST(JsonValueTest, MissingValuesReadAsEmptyWherever) {
    auto document = Parse(R"({"list":[1],"text":"x","obj":{"k":1}})");
    JsonValue root = document->Root();
    // The ways to miss: an absent key, a key below something already missing, an index one past
    // the end, a key on an array or a string, an index on an object, and a value that never had a
    // document. Lookups can therefore be chained without a check at each step.
    const JsonValue missing[] = {
        root["nope"],
        root["nope"]["deeper"],
        root["list"][std::size_t{1}],
        root["list"]["k"],
        root["obj"][std::size_t{0}],
        root["text"]["k"],
        root[std::size_t{0}],
        JsonValue(),
    };
    for (const JsonValue& value : missing) {
        EXPECT_TRUE(value.IsMissing());
        EXPECT_EQ(value.Size(), 0u);
        EXPECT_EQ(value.TextForm(), "");
        EXPECT_EQ(value.CompactJson(), "");
        EXPECT_EQ(value.GetString(), "");
        EXPECT_EQ(value.GetInt64(), std::nullopt);
        // Equal ends mean that a loop over a missing value runs zero times.
        EXPECT_EQ(value.GetMembers().begin(), value.GetMembers().end());
        EXPECT_EQ(value.GetElements().begin(), value.GetElements().end());
    }
}

TEST(JsonValueTest, DuplicateKeysFindTheFirstAndIterationKeepsAll) {
    // The empty string is an ordinary key here, and both "a" members count towards the size of 5.
    auto document = Parse(R"({"z":1,"a":"first","m":[],"a":"second","":0})");
    JsonValue root = document->Root();
    EXPECT_EQ(root["a"].GetString(), "first");
    EXPECT_EQ(root[""].TextForm(), "0");
    EXPECT_EQ(root.Size(), 5u);

    std::vector<std::string> seen;
    for (Engine::JsonValue::Member member : root.GetMembers()) {
        seen.push_back(std::string(member.key) + "=" + member.value.CompactJson());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"z=1", R"(a="first")", "m=[]", R"(a="second")", "=0"}));
}

TEST(JsonValueTest, ElementsInOrderAndByIndex) {
    auto document = Parse(R"([10,"x",[1,[2]],{"k":null},false])");
    JsonValue root = document->Root();
    ASSERT_EQ(root.Size(), 5u);
    std::vector<std::string> seen;
    std::size_t index = 0;
    for (JsonValue element : root.GetElements()) {
        // The index advances with the iterator, so both ways of reaching an element must lead to
        // the same node, not merely to equal content.
        EXPECT_TRUE(element.SameNode(root[index++]));
        seen.push_back(element.CompactJson());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"10", R"("x")", "[1,[2]]", R"({"k":null})", "false"}));
    EXPECT_EQ(root[std::size_t{2}][std::size_t{1}][std::size_t{0}].TextForm(), "2");
}

TEST(JsonValueTest, CompactJsonEscapesStrings) {
    // The spaces between tokens disappear. The line feed and the control character are decoded on
    // parsing and escaped again on output, while the Cyrillic key is written as it is.
    auto document = Parse("{ \"k\" : [ \"a\\\"b\\\\c\\n\\u0001\" , 1.5 , true ] , \"ключ\" : { } }");
    EXPECT_EQ(document->Root().CompactJson(), R"({"k":["a\"b\\c\n\u0001",1.5,true],"ключ":{}})");
}

TEST(JsonValueTest, SameNodeIsIdentityNotEquality) {
    auto document = Parse(R"({"a":{"x":1},"b":{"x":1}})");
    // The same text parsed again gives equal content in another document, so only identity can
    // tell the two apart.
    auto other = Parse(R"({"a":{"x":1},"b":{"x":1}})");
    JsonValue a = document->Root()["a"];
    EXPECT_TRUE(a.SameNode(document->Root()["a"]));
    EXPECT_FALSE(a.SameNode(document->Root()["b"]));
    EXPECT_FALSE(a.SameNode(other->Root()["a"]));
    // A missing value has no node, so it is not the same node even as another missing value.
    EXPECT_FALSE(JsonValue().SameNode(JsonValue()));
}

TEST(JsonValueTest, ValuesStayValidWhileTheirDocumentLives) {
    auto first = Parse(R"({"name":"first"})");
    JsonValue name = first->Root()["name"];
    auto second = Parse(R"({"name":"second"})");  // a later parse must not reuse the first one's memory
    EXPECT_EQ(name.GetString(), "first");
    EXPECT_EQ(second->Root()["name"].GetString(), "second");
}

TEST(JsonValueTest, ByteOrderMarkIsSkipped) {
    // The last escape ends at the brace, because "{" is not a hexadecimal digit.
    auto document = Parse("\xEF\xBB\xBF{\"a\":1}");
    EXPECT_EQ(document->Root()["a"].TextForm(), "1");
}

struct ErrorCase {
    const char* text;
    const char* message;
};

// The wording after the position is the JSON library's own; what the game promises is the source, the line
// and the column.
TEST(JsonValueTest, ParseErrorsNameTheSourceLineAndColumn) {
    // Lines and columns start at 1. An unfinished "tru" fills columns 8 to 10 and is reported at
    // 11, just past it, and "[1,2" is reported at 5, one past its end. In the Russian line,
    // counting bytes would give 30 instead of 20.
    const ErrorCase cases[] = {
        {"", "test.json: line 1, column 1: "},
        {"{\n  \"a\": 1,\n  \"b\": tru\n}", "test.json: line 3, column 11: "},
        {"{\"a\":1} x", "test.json: line 1, column 9: "},
        {"[1,2", "test.json: line 1, column 5: "},
        // Columns count characters, not bytes, so a Russian line points where an editor does: at the end of
        // the offending string.
        {"{\"текст\": \"да\" \"нет\"}", "test.json: line 1, column 20: "},
        {"[1e400]", "test.json: line 1, column 6: "},
    };
    for (const ErrorCase& c : cases) {
        auto parsed = JsonDocument::Parse(c.text, "test.json");
        ASSERT_FALSE(parsed.Ok()) << c.text;
        EXPECT_TRUE(parsed.ErrorMessage().starts_with(c.message)) << c.text << ": " << parsed.ErrorMessage();
        EXPECT_GT(parsed.ErrorMessage().size(), std::string_view(c.message).size())
            << "the reason is missing";
        EXPECT_EQ(parsed.Code(), ErrorCode::Corrupt) << c.text;
    }
}

TEST(JsonValueTest, RefusalsTheSlowerParserAcceptsStillNameTheSource) {
    // All brackets stand on one line, so the first one beyond the limit of 1024 is at column 1025.
    // The string must outlive the cases, which keep only a pointer to its characters.
    std::string deep = std::string(2000, '[') + std::string(2000, ']');
    const ErrorCase cases[] = {
        {"[18446744073709551616]", "test.json: a number is too large"},
        {deep.c_str(), "test.json: line 1, column 1025: values are nested deeper than 1024"},
    };
    for (const ErrorCase& c : cases) {
        auto parsed = JsonDocument::Parse(c.text, "test.json");
        ASSERT_FALSE(parsed.Ok()) << c.text;
        // These messages are compared whole, unlike those in the previous test, where only the
        // position is fixed.
        EXPECT_EQ(parsed.ErrorMessage(), c.message);
        EXPECT_EQ(parsed.Code(), ErrorCode::Corrupt);
    }
}

// The parser reads a little past the end of the text; a text that ends right before unreadable memory
// must be copied first rather than read in place, however much room past its end the caller declares short
// of what the parser needs. Whatever lies in that room (here quotes, which would end no string the same
// way) does not change what the text parses to.
TEST(JsonValueTest, TextEndingAtAnUnreadablePageParses) {
    const auto pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    void* pages = mmap(nullptr, 2 * pageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(pages, MAP_FAILED);
    char* guard = static_cast<char*>(pages) + pageSize;
    // Any read from this page on ends the process, so reading too far cannot go unnoticed.
    ASSERT_EQ(mprotect(guard, pageSize, PROT_NONE), 0);

    const std::string text = R"({"name":"a fairly long string that the parser reads in wide blocks"})";
    for (std::size_t slack : {std::size_t{0}, std::size_t{1}, std::size_t{63}, std::size_t{64}}) {
        // Text and slack together end exactly at the guard page. With a slack of 63, the text
        // stops 63 bytes before it and quotes fill those bytes.
        char* start = guard - slack - text.size();
        std::memcpy(start, text.data(), text.size());
        std::memset(start + text.size(), '"', slack);
        // The declared room is either nothing or exactly the slack, so it never reaches into the
        // guard page.
        for (std::size_t declared : {std::size_t{0}, slack}) {
            auto parsed = JsonDocument::Parse(std::string_view(start, text.size()), "test.json", declared);
            ASSERT_TRUE(parsed.Ok()) << slack << " " << declared;
            EXPECT_EQ(parsed.Value()->Root()["name"].GetString(),
                      "a fairly long string that the parser reads in wide blocks");
            EXPECT_EQ(parsed.Value()->Root().Size(), 1U);
        }
    }
    munmap(pages, 2 * pageSize);
}

// The parser keeps element counts in 24 bits; a larger array must still report its real size.
TEST(JsonValueTest, SizeOfAVeryLargeArray) {
    // This is 16777221. A count cut to its low 24 bits would come out as 5, and one capped at the
    // 24-bit maximum as 16777215.
    constexpr std::size_t Count = (std::size_t{1} << 24) + 5;
    // Zeros go to the odd positions and commas stay on the even ones. Three elements would take 2
    // * 3 + 1 = 7 characters, "[0,0,0]". The first and last positions are even, so the brackets
    // replace commas and no element is lost.
    std::string text(2 * Count + 1, ',');
    for (std::size_t i = 1; i < text.size(); i += 2) {
        text[i] = '0';
    }
    text.front() = '[';
    text.back() = ']';
    auto document = Parse(text);
    EXPECT_EQ(document->Root().Size(), Count);
}

}  // namespace
