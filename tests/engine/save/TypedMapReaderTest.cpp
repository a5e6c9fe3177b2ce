/*
 * Exercises TypedMapReader on bytes in the MessagePack format, from two sides. Entries encoded by
 * TypedMapWriter must come back equal and in order, while hand-built bytes cover encodings the
 * writer need not choose and input that has to be refused with an exact message. Encode and Decode
 * carry the tests between a list of entries and bytes, and Bytes spells input out byte by byte.
 * The last tests cut, alter and randomize input to show that the reader still gives an answer.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/save/TypedMapReader.h"
#include "engine/save/TypedMapWriter.h"

namespace Engine {
namespace {

using Entries = std::vector<std::pair<std::string, TypedValue>>;

constexpr std::string_view Source = "saves/savedGame.gd";

// The map header carries the entry count, so the size is given before the first Add. std::visit
// then unpacks each variant so that Add receives the kind actually held. The init-capture gives
// the key a name of its own, because a structured binding cannot be captured in a lambda before
// C++20. Finish is called on an rvalue, so the writer is spent afterwards.
std::string Encode(const Entries& entries) {
    TypedMapWriter writer;
    writer.BeginMap(entries.size());
    for (const auto& [key, value] : entries) {
        std::visit([&, &entryKey = key](const auto& kept) { writer.Add(entryKey, kept); }, value);
    }
    return std::move(writer).Finish();
}

// Appends to entries without clearing them, so callers pass an empty vector. Each key is copied
// into a std::string and no longer depends on the bytes it was read from.
Result<void> Decode(std::string_view bytes, Entries& entries) {
    return TypedMapReader::Read(
        bytes, Source, [&](std::string_view key, TypedValue value) { entries.emplace_back(key, value); });
}

// Takes int because values such as 0xde do not fit a signed char and would be a narrowing error in
// a list of char. Zero bytes are kept, where a plain C string would end at the first one.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int value : values) {
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

TEST(TypedMapReaderTest, RoundTripKeepsEveryKindAndValue) {
    // The values sit around encoding limits: 70,000 characters exceed a 16-bit length and 300
    // exceed an 8-bit one, -33 is one below the smallest integer that fits in a single byte, and
    // 200 is too large for a signed byte. "123" and "True" look like other kinds but must stay
    // text.
    const Entries entries = {
        {"name", std::string("Start")},
        {"digits", std::string("123")},
        {"flag_text", std::string("True")},
        {"you", std::string()},
        {"", std::string("empty key")},
        {"имя", std::string("Анна")},
        {"long", std::string(70'000, 'x')},
        {"medium", std::string(300, 'y')},
        {"min", std::numeric_limits<std::int32_t>::min()},
        {"max", std::numeric_limits<std::int32_t>::max()},
        {"zero", std::int32_t{0}},
        {"minus_one", std::int32_t{-1}},
        {"minus_33", std::int32_t{-33}},
        {"byte", std::int32_t{200}},
        {"wide", std::int32_t{70'000}},
        {"LaunchFirstTime", true},
        {"review", false},
        {"nothing", std::monostate{}},
    };
    Entries read;
    ASSERT_TRUE(Decode(Encode(entries), read));
    // Variants compare their kind before their value, so text "123" read back as the integer 123
    // would fail here.
    EXPECT_EQ(read, entries);
}

TEST(TypedMapReaderTest, RoundTripKeepsAMapTooLargeForASmallHeader) {
    Entries entries;
    // A 16-bit map header counts up to 65,535 entries, so 70,000 need the 32-bit one. Even numbers
    // are stored as integers and odd ones as text, which mixes the kinds through the whole map.
    for (std::int32_t i = 0; i < 70'000; ++i) {
        entries.emplace_back("key_" + std::to_string(i),
                             i % 2 == 0 ? TypedValue{i} : TypedValue{std::to_string(i)});
    }
    Entries read;
    ASSERT_TRUE(Decode(Encode(entries), read));
    EXPECT_EQ(read, entries);
}

// Another writer may pick wider encodings than ours; the value is what counts.
TEST(TypedMapReaderTest, AcceptsWiderEncodingsOfTheSameValues) {
    // The last value takes eight bytes yet is -2147483648, which fits in 32 bits: the range check
    // goes by the number, not by the width it was written in.
    const std::string bytes =
        Bytes({0xde, 0x00, 0x03,                                        // map16, 3 entries
               0xd9, 0x01, 'a',  0xd0, 0x05,                            // str8 key, int8 5
               0xda, 0x00, 0x01, 'b',  0xce, 0x7f, 0xff, 0xff, 0xff,    // str16, uint32 max int
               0xdb, 0x00, 0x00, 0x00, 0x01, 'c',                       // str32 key
               0xd3, 0xff, 0xff, 0xff, 0xff, 0x80, 0x00, 0x00, 0x00});  // int64 INT32_MIN
    Entries read;
    ASSERT_TRUE(Decode(bytes, read));
    const Entries expected = {{"a", std::int32_t{5}},
                              {"b", std::numeric_limits<std::int32_t>::max()},
                              {"c", std::numeric_limits<std::int32_t>::min()}};
    EXPECT_EQ(read, expected);
}

// The fourth argument of Read receives the entry count, which a caller could use to reserve room.
// A damaged header can claim far more than the data holds: here it says 4,294,967,295 in an input
// of 8 bytes. An entry takes at least two bytes, one for the key and one for the value, so the
// expected answer is 8 / 2 = 4.
TEST(TypedMapReaderTest, AnnouncesTheSizeCappedByWhatTheInputCouldHold) {
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t announced;
    };
    const Case cases[] = {
        {"Exact", Encode({{"a", true}, {"b", std::int32_t{2}}, {"c", std::string("c")}}), 3},
        {"EmptyMap", Bytes({0x80}), 0},
        {"DamagedHeader", Bytes({0xdf, 0xff, 0xff, 0xff, 0xff, 0xa1, 'a', 0xc3}), 4},
    };
    for (const Case& each : cases) {
        // Collecting the calls in a vector also checks that the count is announced exactly once,
        // even for an empty map.
        std::vector<std::size_t> sizes;
        (void)TypedMapReader::Read(
            each.bytes, Source, [](std::string_view, TypedValue) {},
            [&](std::size_t count) { sizes.push_back(count); });
        EXPECT_EQ(sizes, std::vector<std::size_t>{each.announced}) << each.name;
    }
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The reason is the message without the leading source and colon.
struct BadInput {
    const char* name;
    std::string bytes;
    const char* reason;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter;
// without it a failure would print the struct as raw bytes.
void PrintTo(const BadInput& input, std::ostream* out) {
    *out << input.name;
}

class TypedMapReaderBadInputTest : public testing::TestWithParam<BadInput> {};

TEST_P(TypedMapReaderBadInputTest, FailsNamingTheSourceAndTheReason) {
    Entries read;
    auto result = Decode(GetParam().bytes, read);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.ErrorMessage(), std::string(Source) + ": " + GetParam().reason);
    EXPECT_EQ(result.Code(), ErrorCode::Corrupt);
}

// Entries in the messages count from 1 and byte offsets from 0: in 81 a1 61 c1 the bad byte is at
// offset 3. CutInsideText promises five characters (0xa5) and supplies two. The JSON text is
// reported as an integer because its first byte, '{', is 0x7b, which MessagePack reads as the
// number 123. The range cases lie just past each end: 0x80000000 is 2147483648, one above the
// largest 32-bit integer. In SecondMap the first map ends after one byte, leaving four.
INSTANTIATE_TEST_SUITE_P(
    Inputs, TypedMapReaderBadInputTest,
    testing::Values(
        BadInput{"Empty", "", "is empty"},
        BadInput{"CutBeforeValue", Bytes({0x81, 0xa1, 'a'}), "ends too early: the data is cut short"},
        BadInput{"CutInsideText", Bytes({0x81, 0xa1, 'a', 0xa5, 'h', 'i'}),
                 "ends too early: the data is cut short"},
        BadInput{"CutInsideInteger", Bytes({0x81, 0xa1, 'a', 0xd2, 0x00}),
                 "ends too early: the data is cut short"},
        BadInput{"HugeCountNoEntries", Bytes({0xdf, 0xff, 0xff, 0xff, 0xff}),
                 "ends too early: the data is cut short"},
        BadInput{"NeverUsedByte", Bytes({0xc1}), "is not a saved map: the byte at offset 0 is not valid"},
        BadInput{"NeverUsedByteAsValue", Bytes({0x81, 0xa1, 'a', 0xc1}),
                 "is not a saved map: the byte at offset 3 is not valid"},
        BadInput{"TopLevelArray", Bytes({0x92, 0x01, 0x02}), "holds an array, not a map"},
        BadInput{"TopLevelText", Bytes({0xa3, 'a', 'b', 'c'}), "holds text, not a map"},
        BadInput{"TopLevelInteger", Bytes({0x05}), "holds an integer, not a map"},
        BadInput{"TopLevelJsonText", "{\"name\":\"Start\"}", "holds an integer, not a map"},
        BadInput{"TopLevelNone", Bytes({0xc0}), "holds none, not a map"},
        BadInput{"IntegerKey", Bytes({0x81, 0x01, 0x02}), "the key of entry 1 is an integer, not text"},
        BadInput{"BinaryKey", Bytes({0x82, 0xa1, 'a', 0x01, 0xc4, 0x01, 'b', 0x02}),
                 "the key of entry 2 is binary data, not text"},
        BadInput{"NoneKey", Bytes({0x81, 0xc0, 0x01}), "the key of entry 1 is none, not text"},
        BadInput{"MapKey", Bytes({0x81, 0x80, 0x01}), "the key of entry 1 is a map, not text"},
        BadInput{
            "Float32Value", Bytes({0x81, 0xa1, 'a', 0xca, 0, 0, 0, 0}),
            "the value of \"a\" is a floating-point number; only text, integers, booleans and none are kept"},
        BadInput{
            "Float64Value", Bytes({0x81, 0xa1, 'a', 0xcb, 0, 0, 0, 0, 0, 0, 0, 0}),
            "the value of \"a\" is a floating-point number; only text, integers, booleans and none are kept"},
        BadInput{"ArrayValue", Bytes({0x81, 0xa1, 'a', 0x91, 0x01}),
                 "the value of \"a\" is an array; only text, integers, booleans and none are kept"},
        BadInput{"MapValue", Bytes({0x81, 0xa1, 'a', 0x81, 0xa1, 'b', 0x01}),
                 "the value of \"a\" is a map; only text, integers, booleans and none are kept"},
        BadInput{"BinaryValue", Bytes({0x81, 0xa1, 'a', 0xc4, 0x00}),
                 "the value of \"a\" is binary data; only text, integers, booleans and none are kept"},
        BadInput{"FixedExtensionValue", Bytes({0x81, 0xa1, 'a', 0xd4, 0x01, 0x00}),
                 "the value of \"a\" is an extension value; only text, integers, booleans and none are kept"},
        BadInput{"ExtensionValue", Bytes({0x81, 0xa1, 'a', 0xc7, 0x01, 0x05, 0x00}),
                 "the value of \"a\" is an extension value; only text, integers, booleans and none are kept"},
        BadInput{"JustAboveInt32", Bytes({0x81, 0xa1, 'a', 0xce, 0x80, 0x00, 0x00, 0x00}),
                 "the value of \"a\" is 2147483648, outside the 32-bit range"},
        BadInput{"LargestUint64",
                 Bytes({0x81, 0xa1, 'a', 0xcf, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}),
                 "the value of \"a\" is 18446744073709551615, outside the 32-bit range"},
        BadInput{"JustBelowInt32",
                 Bytes({0x81, 0xa1, 'a', 0xd3, 0xff, 0xff, 0xff, 0xff, 0x7f, 0xff, 0xff, 0xff}),
                 "the value of \"a\" is -2147483649, outside the 32-bit range"},
        BadInput{"OneStrayByte", Bytes({0x80, 0x00}), "1 byte after the map"},
        BadInput{"SecondMap", Bytes({0x80, 0x81, 0xa1, 'a', 0x01}), "4 bytes after the map"}),
    [](const testing::TestParamInfo<BadInput>& input) { return std::string(input.param.name); });

// Shared by the cutting and the altering tests, and kept short because the latter decodes 256
// variants for each byte. The values still need several encodings: -250 does not fit a signed
// byte, 100,000 does not fit 16 bits, and 40 characters are over the 31 that a one-byte text
// header can count.
const Entries& SampleEntries() {
    static const Entries entries = {{"name", std::string("Start")},      {"money", std::int32_t{-250}},
                                    {"diamonds", std::int32_t{100'000}}, {"review", true},
                                    {"nothing", std::monostate{}},       {"text", std::string(40, 't')}};
    return entries;
}

TEST(TypedMapReaderTest, EveryCutOfAValidFileFailsAsCutShort) {
    const std::string bytes = Encode(SampleEntries());
    // Starts at 1 because empty input has a message of its own, and stops before the full length,
    // which is valid. A cut between two entries fails as well, since the header still promises
    // six.
    for (std::size_t length = 1; length < bytes.size(); ++length) {
        Entries read;
        auto result = Decode(std::string_view(bytes).substr(0, length), read);
        ASSERT_FALSE(result) << "cut at " << length;
        EXPECT_EQ(result.ErrorMessage(), std::string(Source) + ": ends too early: the data is cut short");
    }
}

// Whatever the bytes, the reader answers: entries and success, or a message naming the source. Changed
// bytes of a valid file reach every branch; random buffers that start like a map get past the header.
TEST(TypedMapReaderTest, AnyBytesGiveAnAnswerNeverACrash) {
    auto check = [](const std::string& bytes) {
        Entries read;
        auto result = Decode(bytes, read);
        if (!result) {
            // rfind with position 0 can match only at the start, so this tests for a prefix.
            EXPECT_EQ(result.ErrorMessage().rfind(std::string(Source) + ": ", 0), 0u)
                << result.ErrorMessage();
        }
    };
    const std::string valid = Encode(SampleEntries());
    for (std::size_t position = 0; position < valid.size(); ++position) {
        for (int byte = 0; byte < 256; ++byte) {
            std::string changed = valid;
            changed[position] = static_cast<char>(byte);
            check(changed);
        }
    }
    // The fixed seed repeats the same buffers from run to run with a given standard library, so a
    // failure can be reproduced.
    std::mt19937 random(20240531);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<std::size_t> anyLength(1, 48);
    for (int round = 0; round < 20'000; ++round) {
        std::string bytes(anyLength(random), '\0');
        for (char& byte : bytes) {
            byte = static_cast<char>(anyByte(random));
        }
        if (round % 2 == 0) {
            // Sets the high half to 8, the mark of a small map, and keeps four random bits as its
            // entry count: a random 0x37 gives 0x87, a map of seven entries. The first byte exists
            // because lengths start at 1.
            bytes[0] = static_cast<char>(0x80 | (anyByte(random) & 0x0f));
        }
        check(bytes);
    }
}

}  // namespace
}  // namespace Engine
