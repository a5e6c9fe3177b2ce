/*
 * Drives SaveLoader against real files in a temporary folder and checks the result, the store, the
 * log and the files left on disk. The store is shared static state reached through SaveLoader's
 * static functions, so the fixture opens a session for it, and a second session inside a test
 * plays the next run of the game with an empty store. Store contents are compared as text lines
 * that name the kind of a value as well as the value. Failed loads come in two sorts: damaged data
 * is moved aside and replaced by a backup or the start data, while a file that could not be read,
 * or was refused, stays where it is. Disk errors are injected by placing a failing layer beneath
 * the same DataFolder and SaveLoader.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/app/Settings.h"
#include "engine/base/Log.h"
#include "engine/base/LogCapture.h"
#include "engine/save/RealFileSystem.h"
#include "engine/save/TypedMapWriter.h"
#include "game/persistence/SaveLoader.h"
#include "tests/support/FailingFileSystem.h"
#include "tests/support/FailingPosixCalls.h"
#include "tests/support/ScopedSession.h"
#include "tests/support/TempDirectory.h"

namespace Game {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;

// Puts the kind in front of the value so that comparisons catch a change of kind: the text 5 gives
// text "5", while the number gives integer 5. The contents of a JSON value are not shown, so two
// different JSON values look equal here.
std::string Describe(const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return "text \"" + *text + "\"";
    }
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        return "integer " + std::to_string(*number);
    }
    if (const auto* flag = std::get_if<bool>(&value)) {
        return *flag ? "boolean true" : "boolean false";
    }
    // A key can be present and hold none, so this text alone does not say whether a key was found.
    return std::holds_alternative<std::monostate>(value) ? "none" : "JSON";
}

// Keeps the map's own iteration order, so a test that compares this list with ElementsAreArray
// checks the order of the keys too.
std::vector<std::string> Entries(const ValueMap& map) {
    std::vector<std::string> entries;
    for (const auto& [key, value] : map) {
        entries.push_back(key + " = " + Describe(value));
    }
    return entries;
}

// For comparing stores by keys, kinds and values alone, where the order after a save and a load
// should not matter.
std::vector<std::string> SortedEntries(const ValueMap& map) {
    auto entries = Entries(map);
    std::sort(entries.begin(), entries.end());
    return entries;
}

// The complete start data in the order Entries must give it. A start value that is added, removed
// or moved has to be changed here as well, because the tests match the list element by element.
const std::vector<std::string> StartEntries = {
    "level = text \"Start\"",
    "name = text \"Start\"",
    "money = integer 0",
    "diamonds = integer 0",
    "rating = integer 0",
    "audience = integer 0",
    "subscribers = integer 0",
    "background = text \"start\"",
    "type = text \"left\"",
    "character = text \"you\"",
    "you = text \"\"",
    "clothes = text \"default\"",
    "speaking_character = text \"you\"",
    "LaunchFirstTime = boolean true",
    "review = boolean false",
};

// Replaces whatever the file held. The stream is a temporary that closes at the end of the
// statement, so the bytes can be read back as soon as this returns. Binary mode keeps them exactly
// as given.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string, so a test that cares whether the file is
// there has to ask for that separately.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The order of the members matters, because they are built from top to bottom and destroyed in
// reverse. The loader uses dataFolder, which in turn needs the folder's path and the disk, so
// those must come first. The log capture comes last and therefore starts once the rest is set up.
class SaveLoaderTest : public testing::Test {
protected:
    std::string SavedPath() const { return folder.File("savedGame.gd"); }
    // Looks the store up anew at each call, since RemoveData puts another map in its place. Don't
    // hold on to the reference across such a call; keep the shared pointer instead, as the
    // RemoveData test does.
    static const ValueMap& Store() { return *SaveLoader::GetFromSavedData(); }

    Testing::ScopedSession session;
    Testing::TempDirectory folder;
    Engine::RealFileSystem disk;
    Engine::DataFolder dataFolder{folder.Path().string(), disk};
    SaveLoader loader{dataFolder};
    Engine::LogCapture log;
};

TEST_F(SaveLoaderTest, FirstRunWithoutAFileGivesTheStartData) {
    auto loaded = loader.Load();

    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded.Value(), SaveLoader::Source::StartData);
    EXPECT_THAT(Entries(Store()), ElementsAreArray(StartEntries));
    std::int32_t stars = -1;
    EXPECT_FALSE(SaveLoader::TryGetFromSavedData("stars", stars));
    // Loading must not create the file; that is left to Save. A missing file is the normal first
    // start, hence the empty log checked next.
    EXPECT_FALSE(std::filesystem::exists(SavedPath()));
    EXPECT_TRUE(log.Lines().empty());
}

// Nothing is loaded here, so the store holds just the one value put into it. If GetStartData
// handed out or filled the store itself, the 99 or the other start keys would show up there.
TEST_F(SaveLoaderTest, StartDataIsANewMapAndLeavesTheStoreAlone) {
    SaveLoader::AddToSavedData("money", std::int32_t{7});
    ValueMap start = loader.GetStartData();
    start.Set("money", std::int32_t{99});

    EXPECT_THAT(Entries(Store()), ElementsAre("money = integer 7"));
    EXPECT_THAT(Entries(loader.GetStartData()), ElementsAreArray(StartEntries));
}

// Selects the type of the out-variable, and with it the kind that TryGetFromSavedData is asked
// for. Any asks for a Value, which accepts whatever is stored.
enum class Kind { Text, Integer, Boolean, Any };

// One lookup and its outcome. The value is what the out-variable holds after the call, also when
// nothing was found: money asked for as text must give false and leave text "".
struct TryGetCase {
    const char* key;
    Kind kind;
    bool found;
    const char* value;  // as Describe writes it
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the case in its output;
// without it the struct would be printed as raw bytes.
void PrintTo(const TryGetCase& each, std::ostream* out) {
    *out << each.key << " as kind " << static_cast<int>(each.kind);
}

// The out-value starts as something other than the default, so that a failure must really reset it.
std::pair<bool, std::string> TryGetAs(Kind kind, const char* key) {
    // The requested kind is fixed at compile time by the variable's type, so a kind chosen at run
    // time needs a branch for each type.
    switch (kind) {
        case Kind::Text: {
            std::string value = "junk";
            bool found = SaveLoader::TryGetFromSavedData(key, value);
            return {found, Describe(value)};
        }
        case Kind::Integer: {
            std::int32_t value = 42;
            bool found = SaveLoader::TryGetFromSavedData(key, value);
            return {found, Describe(value)};
        }
        case Kind::Boolean: {
            bool value = true;
            bool found = SaveLoader::TryGetFromSavedData(key, value);
            return {found, Describe(value)};
        }
        case Kind::Any: {
            Value value = std::string("junk");
            bool found = SaveLoader::TryGetFromSavedData(key, value);
            return {found, Describe(value)};
        }
    }
    // Reached only with a value outside the enum. The empty description matches no row of the
    // table, so such a case would fail and not pass unnoticed.
    return {};
}

// Joins the fixture with the parameter, so each row runs as its own test with a new session and no
// values left by the row before.
class SaveLoaderTryGetTest : public SaveLoaderTest, public testing::WithParamInterface<TryGetCase> {};

TEST_P(SaveLoaderTryGetTest, YieldsOnlyTheRequestedKindWithoutConversion) {
    SaveLoader::AddToSavedData("money", std::int32_t{5});
    SaveLoader::AddToSavedData("five", std::string("5"));
    SaveLoader::AddToSavedData("flag", std::string("True"));
    SaveLoader::AddToSavedData("on", true);
    SaveLoader::AddToSavedData("nothing", std::monostate{});
    // A string literal converts to bool by a built-in conversion, which overload resolution
    // prefers to the user-defined one to std::string. Without care in AddToSavedData this could be
    // stored as true; the two rows for "you" would show it.
    SaveLoader::AddToSavedData("you", "hero");  // a literal stays text

    const TryGetCase& each = GetParam();
    auto [found, value] = TryGetAs(each.kind, each.key);
    EXPECT_EQ(found, each.found);
    EXPECT_EQ(value, each.value);
}

// The rows for "nothing" and "stars" as Any give the same value, none, and differ only in found:
// the first key exists and holds none, the second does not exist. The row for "Money" shows that
// keys are case-sensitive.
INSTANTIATE_TEST_SUITE_P(Cases, SaveLoaderTryGetTest,
                         testing::Values(TryGetCase{"money", Kind::Integer, true, "integer 5"},
                                         TryGetCase{"money", Kind::Text, false, "text \"\""},
                                         TryGetCase{"money", Kind::Boolean, false, "boolean false"},
                                         TryGetCase{"money", Kind::Any, true, "integer 5"},
                                         TryGetCase{"five", Kind::Integer, false, "integer 0"},
                                         TryGetCase{"five", Kind::Text, true, "text \"5\""},
                                         TryGetCase{"flag", Kind::Boolean, false, "boolean false"},
                                         TryGetCase{"flag", Kind::Text, true, "text \"True\""},
                                         TryGetCase{"on", Kind::Boolean, true, "boolean true"},
                                         TryGetCase{"on", Kind::Text, false, "text \"\""},
                                         TryGetCase{"on", Kind::Integer, false, "integer 0"},
                                         TryGetCase{"you", Kind::Text, true, "text \"hero\""},
                                         TryGetCase{"you", Kind::Boolean, false, "boolean false"},
                                         TryGetCase{"nothing", Kind::Text, false, "text \"\""},
                                         TryGetCase{"nothing", Kind::Integer, false, "integer 0"},
                                         TryGetCase{"nothing", Kind::Boolean, false, "boolean false"},
                                         TryGetCase{"nothing", Kind::Any, true, "none"},
                                         TryGetCase{"stars", Kind::Integer, false, "integer 0"},
                                         TryGetCase{"stars", Kind::Any, false, "none"},
                                         TryGetCase{"Money", Kind::Integer, false, "integer 0"}));

// The second call changes the kind from integer to text. Asking for the old kind must then fail,
// and the size of 1 shows that the key was replaced and not added a second time.
TEST_F(SaveLoaderTest, AddReplacesTheValueWhateverItsKind) {
    SaveLoader::AddToSavedData("money", std::int32_t{5});
    SaveLoader::AddToSavedData("money", std::string("five"));

    std::int32_t number = 0;
    std::string text;
    EXPECT_FALSE(SaveLoader::TryGetFromSavedData("money", number));
    EXPECT_TRUE(SaveLoader::TryGetFromSavedData("money", text));
    EXPECT_EQ(text, "five");
    EXPECT_EQ(Store().Size(), 1u);
}

// The values are picked to catch an encoding that loses something: both ends of the 32-bit range,
// texts that look like a number or a flag, none, and a key and text outside ASCII.
TEST_F(SaveLoaderTest, SaveThenLoadInAFreshStoreRestoresKeysAndKinds) {
    ASSERT_TRUE(loader.Load());
    SaveLoader::AddToSavedData("money", std::numeric_limits<std::int32_t>::min());
    SaveLoader::AddToSavedData("scenes", std::numeric_limits<std::int32_t>::max());
    SaveLoader::AddToSavedData("number_text", std::string("123"));
    SaveLoader::AddToSavedData("flag_text", std::string("True"));
    SaveLoader::AddToSavedData("LaunchFirstTime", false);
    SaveLoader::AddToSavedData("character_choice", true);
    SaveLoader::AddToSavedData("nothing", std::monostate{});
    SaveLoader::AddToSavedData("имя", std::string("Анна"));
    // Taken as text now, because the store is about to be hidden by a new session and the
    // comparison must not depend on it.
    const auto saved = SortedEntries(Store());

    ASSERT_TRUE(loader.Save());
    // Starts with an empty store, so what is found after the load can only have come from the
    // file.
    Testing::ScopedSession nextRun;
    Engine::LogCapture nextLog;
    auto loaded = SaveLoader(dataFolder).Load();

    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded.Value(), SaveLoader::Source::SavedFile);
    EXPECT_EQ(SortedEntries(Store()), saved);
    // The data goes through a temporary file beside the real one; a finished save must not leave
    // it behind.
    EXPECT_FALSE(std::filesystem::exists(SavedPath() + ".tmp"));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(nextLog.Lines().empty());
}

// RemoveData resets the values in memory only. The file keeps the old progress until the next
// Save, and code that already holds the old map goes on seeing the old values.
TEST_F(SaveLoaderTest, RemoveDataGivesANewStoreAndLeavesOldHoldersAndTheFileAlone) {
    ASSERT_TRUE(loader.Load());
    SaveLoader::AddToSavedData("you", std::string("hero"));
    ASSERT_TRUE(loader.Save());
    const std::string fileBefore = ReadBytes(SavedPath());
    // This shared pointer keeps the old map alive after RemoveData, which makes the lookup through
    // it valid.
    SharedValueMap old = SaveLoader::GetFromSavedData();

    loader.RemoveData();

    EXPECT_NE(SaveLoader::GetFromSavedData(), old);
    EXPECT_EQ(Describe(*old->Find("you")), "text \"hero\"");
    EXPECT_THAT(Entries(Store()), ElementsAreArray(StartEntries));
    EXPECT_EQ(ReadBytes(SavedPath()), fileBefore);
}

// A valid file cut short, as a half-finished write used to leave it.
std::string CutShortSave() {
    Engine::TypedMapWriter writer;
    // The count is written before the entries, so it has to match the number of Add calls below.
    // It is also what lets a reader tell that the cut data ends too early.
    writer.BeginMap(2);
    writer.Add("name", "chapter_3");
    writer.Add("money", std::int32_t{1500});
    std::string bytes = std::move(writer).Finish();
    return bytes.substr(0, bytes.size() / 2);
}

// The bytes are a std::string so that they can contain zeros. The name becomes part of the test's
// name and must be unique and made of letters, digits or underscores; the reason is the part of
// the message that follows the path.
struct Unreadable {
    const char* name;
    std::string bytes;
    const char* reason;
};

void PrintTo(const Unreadable& each, std::ostream* out) {
    *out << each.name;
}

class SaveLoaderUnreadableTest : public SaveLoaderTest, public testing::WithParamInterface<Unreadable> {};

TEST_P(SaveLoaderUnreadableTest, FileIsKeptAsideLoggedAndTheGameStartsAfresh) {
    const Unreadable& each = GetParam();
    WriteBytes(SavedPath(), each.bytes);
    // Left from before the load. The comparison with the start entries fails if a failed load
    // merges into the store and does not replace it.
    SaveLoader::AddToSavedData("stale", true);

    auto loaded = loader.Load();

    ASSERT_FALSE(loaded);
    const std::string expected = fmt::format(
        "Cannot load the saved game: {}: {}. It was kept as {}.unreadable; there is no backup, so the game "
        "starts from the start data",
        SavedPath(), each.reason, SavedPath());
    EXPECT_EQ(loaded.ErrorMessage(), expected);
    // Corrupt means that the bytes were read and make no sense. Only then is the file moved aside;
    // a file that could not be read or was refused has another code and stays in place.
    EXPECT_EQ(loaded.Code(), Engine::ErrorCode::Corrupt);
    EXPECT_THAT(log.Lines(), ElementsAre(Engine::LogLine{Engine::LogLevel::Error, expected}));
    EXPECT_THAT(Entries(Store()), ElementsAreArray(StartEntries));
    // Moved, not copied: the name is free for the next save, and the bytes are kept unchanged
    // under the new one.
    EXPECT_FALSE(std::filesystem::exists(SavedPath()));
    EXPECT_EQ(ReadBytes(SavedPath() + ".unreadable"), each.bytes);
}

// The JSON text is reported as an integer because the reader goes by the leading byte and not by
// what the text looks like. FloatValue passes its length of 16 explicitly, since a string built
// from the literal alone would stop at the first zero byte. The last argument names the tests by
// case.
INSTANTIATE_TEST_SUITE_P(
    Files, SaveLoaderUnreadableTest,
    testing::Values(
        Unreadable{"Empty", "", "is empty"},
        Unreadable{"CutShort", CutShortSave(), "ends too early: the data is cut short"},
        Unreadable{"RandomBytes", "\xc1\x17\x99", "is not a saved map: the byte at offset 0 is not valid"},
        Unreadable{"NotAMap", "\x92\x01\x02", "holds an array, not a map"},
        Unreadable{"JsonText", "{\"name\":\"Start\"}", "holds an integer, not a map"},
        Unreadable{"FloatValue", std::string("\x81\xa5money\xcb\0\0\0\0\0\0\0\0", 16),
                   "the value of \"money\" is a floating-point number; only text, integers, booleans "
                   "and none are kept"}),
    [](const testing::TestParamInfo<Unreadable>& each) { return std::string(each.param.name); });

// The system call that fails and the errno value it fails with. The name becomes the test's
// suffix.
struct ReadFailure {
    const char* name;
    Testing::FailingPosixCalls::Call call;
    int error;
};

void PrintTo(const ReadFailure& each, std::ostream* out) {
    *out << each.name;
}

class SaveLoaderReadFailureTest : public SaveLoaderTest, public testing::WithParamInterface<ReadFailure> {};

// A file that was not read whole is not known to be damaged: it stays where it is, untouched, so that the
// next start, with the disk well again, resumes from it.
TEST_P(SaveLoaderReadFailureTest, FileThatCannotBeReadIsLeftInPlaceAndTheLoadFails) {
    const ReadFailure& each = GetParam();
    ASSERT_TRUE(loader.Load());
    SaveLoader::AddToSavedData("name", std::string("chapter_34"));
    ASSERT_TRUE(loader.Save());
    const std::string saved = ReadBytes(SavedPath());
    Testing::FailingPosixCalls calls;
    // Every try fails: a failure that passes is ridden out (RealFileSystemTest).
    for (int occurrence = 1; occurrence <= 10; ++occurrence) {
        calls.FailAt(each.call, occurrence, each.error);
    }
    // The failing layer sits over the same folder, so the loader meets the real, intact file and
    // fails only because of the injected error.
    Engine::RealFileSystem failingDisk(calls);
    Engine::DataFolder failingFolder(folder.Path().string(), failingDisk);

    Testing::ScopedSession nextRun;
    Engine::LogCapture nextLog;
    auto loaded = SaveLoader(failingFolder).Load();

    ASSERT_FALSE(loaded);
    // The system's own text for the error is looked up at run time, as its wording depends on the
    // platform.
    const std::string expected = "Cannot load the saved game: cannot read " + SavedPath() + ": " +
                                 std::system_category().message(each.error) + ". The file is left as it is";
    EXPECT_EQ(loaded.ErrorMessage(), expected);
    EXPECT_EQ(loaded.Code(), Engine::ErrorCode::Unreadable);
    EXPECT_THAT(nextLog.Lines(), ElementsAre(Engine::LogLine{Engine::LogLevel::Error, expected}));
    // Unlike after damage, the start data is not put into the store. Had it been, a later save
    // could write a new game over progress that is still intact.
    EXPECT_EQ(Store().Size(), 0u);
    EXPECT_EQ(ReadBytes(SavedPath()), saved);
    EXPECT_FALSE(std::filesystem::exists(SavedPath() + ".unreadable"));
    // Shows that the file was never moved at all, which the checks on the final state could not
    // tell from moving it away and back.
    EXPECT_EQ(calls.Count(Testing::FailingPosixCalls::Call::Rename), 0);
}

using ReadCall = Testing::FailingPosixCalls::Call;
// EINTR and EAGAIN usually pass when the call is tried again. Here they last for all ten
// occurrences, so the load has to give up and report them like the others.
INSTANTIATE_TEST_SUITE_P(Errors, SaveLoaderReadFailureTest,
                         testing::Values(ReadFailure{"ReadEIO", ReadCall::Read, EIO},
                                         ReadFailure{"ReadENOSPC", ReadCall::Read, ENOSPC},
                                         ReadFailure{"OpenEMFILE", ReadCall::Open, EMFILE},
                                         ReadFailure{"OpenEINTR", ReadCall::Open, EINTR},
                                         ReadFailure{"OpenEACCES", ReadCall::Open, EACCES},
                                         ReadFailure{"OpenEAGAIN", ReadCall::Open, EAGAIN}),
                         [](const testing::TestParamInfo<ReadFailure>& each) {
                             return std::string(each.param.name);
                         });

// The kind and size must be checked before reading: opening a pipe can block until something
// writes to it, and /dev/zero never ends. A refusal also leaves the entry alone, whatever it is.
TEST_F(SaveLoaderTest, AnythingButASmallRegularFileIsRefusedAndLeftInPlace) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* reason;
    };
    // An ASSERT inside one of these lambdas leaves only the lambda, not the test. The last case
    // writes 2000 bytes against the limit of 1000 passed to the loader below.
    const Case cases[] = {
        {"folder", [](const std::string& path) { std::filesystem::create_directory(path); },
         "it is a folder, not a regular file"},
        {"pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         "it is a pipe, not a regular file"},
        {"link to a device",
         [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
         "it is a device, not a regular file"},
        {"too large", [](const std::string& path) { WriteBytes(path, std::string(2000, '\x80')); },
         "it holds 2000 bytes, more than the limit of 1000"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // A new folder for each case, because the cases create different things under the same
        // file name.
        Testing::TempDirectory place;
        Engine::DataFolder placeFolder(place.Path().string(), disk);
        const std::string path = placeFolder.PathOf(SaveLoader::FileName);
        each.make(path);
        Engine::LogCapture caseLog;

        auto loaded = SaveLoader(placeFolder, 1000).Load();

        ASSERT_FALSE(loaded);
        EXPECT_EQ(loaded.ErrorMessage(), "Cannot load the saved game: cannot read " + path + ": " +
                                             each.reason + ". The file is left as it is");
        EXPECT_EQ(loaded.Code(), Engine::ErrorCode::Refused);
        EXPECT_THAT(caseLog.Messages(Engine::LogLevel::Error), ElementsAre(loaded.ErrorMessage()));
        // symlink_status looks at the link itself. Following it would report on the device, which
        // exists whether or not the link was removed.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path)));
        EXPECT_FALSE(std::filesystem::exists(path + ".unreadable"));
    }
}

// The setting counts in units of 2^20 bytes, so "1" gives 1048576. Zero, a negative number,
// trailing letters, a fraction and a number too large for 64 bits are rejected whole: "12a" does
// not count as 12 but gives the default of 64 and one warning.
TEST_F(SaveLoaderTest, SizeLimitComesFromTheSettingInMegabytes) {
    struct Case {
        const char* text;
        std::uint64_t limit;
        bool warned;
    };
    const Case cases[] = {{"", 64u << 20, false},     {"1", 1u << 20, false},
                          {"200", 200u << 20, false}, {"0", 64u << 20, true},
                          {"-5", 64u << 20, true},    {"12a", 64u << 20, true},
                          {"1.5", 64u << 20, true},   {"99999999999999999999", 64u << 20, true}};
    for (const Case& each : cases) {
        Engine::LogCapture caseLog;
        Engine::Settings settings;
        settings.Set(std::string(SaveLoader::SizeLimitSetting), each.text);
        EXPECT_EQ(SaveLoader::SizeLimit(settings), each.limit) << each.text;
        EXPECT_EQ(caseLog.Messages(Engine::LogLevel::Warning).size(), each.warned ? 1u : 0u) << each.text;
    }
}

// One generation back: the file a save replaced is the backup, loaded when the newest file is damaged.
TEST_F(SaveLoaderTest, DamagedFileFallsBackToTheBackupThenToTheStartData) {
    // A file as earlier versions left it: no backup beside it.
    Engine::TypedMapWriter writer;
    writer.BeginMap(1);
    writer.Add("name", "chapter_1");
    WriteBytes(SavedPath(), std::move(writer).Finish());
    ASSERT_EQ(loader.Load().Value(), SaveLoader::Source::SavedFile);
    // Saving chapter_2 turns the chapter_1 file into the backup, and saving chapter_3 then turns
    // the chapter_2 file into it. With the newest file damaged, the player therefore loses one
    // save and resumes at chapter_2.
    SaveLoader::AddToSavedData("name", std::string("chapter_2"));
    ASSERT_TRUE(loader.Save());
    SaveLoader::AddToSavedData("name", std::string("chapter_3"));
    ASSERT_TRUE(loader.Save());
    const std::string backupPath = folder.File("savedGame.gd.bak");
    const std::string backup = ReadBytes(backupPath);
    WriteBytes(SavedPath(), "torn");

    auto loaded = loader.Load();

    // Falling back to the backup counts as a successful load, though the damage is still logged as
    // an error. Callers who need to know have to look at the source.
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded.Value(), SaveLoader::Source::Backup);
    EXPECT_THAT(log.Lines(), ElementsAre(Engine::LogLine{
                                 Engine::LogLevel::Error,
                                 "Cannot load the saved game: " + SavedPath() +
                                     ": holds an integer, not a map. It was kept as " + SavedPath() +
                                     ".unreadable; the game goes on from the backup " + backupPath}));
    std::string name;
    EXPECT_TRUE(SaveLoader::TryGetFromSavedData("name", name));
    EXPECT_EQ(name, "chapter_2");
    EXPECT_EQ(ReadBytes(backupPath), backup);

    // The next save writes a new file and leaves the backup alone (there is no main file to keep).
    ASSERT_TRUE(loader.Save());
    // Now both files are damaged. The earlier load already used the plain .unreadable name, so the
    // file kept this time gets a number, and the message is checked only from the backup part
    // onwards.
    WriteBytes(SavedPath(), "torn again");
    WriteBytes(backupPath, "");
    Engine::LogCapture lastLog;
    auto last = loader.Load();
    ASSERT_FALSE(last);
    EXPECT_EQ(last.Code(), Engine::ErrorCode::Corrupt);
    EXPECT_THAT(last.ErrorMessage(), HasSubstr("; the backup cannot be used either (" + backupPath +
                                               ": is empty), so the game starts from the start data"));
    EXPECT_THAT(Entries(Store()), ElementsAreArray(StartEntries));
}

// Only a real mismatch is logged, and once for three reads of the same key, so code that asks
// repeatedly does not flood the log. A key that holds none or is missing fails silently. The
// out-value is still reset on failure, here from 7 to 0.
TEST_F(SaveLoaderTest, ValueOfAnotherKindIsLoggedOnceNamingTheKey) {
    SaveLoader::AddToSavedData("money", std::string("12"));
    SaveLoader::AddToSavedData("nothing", std::monostate{});
    std::int32_t money = 7;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(SaveLoader::TryGetFromSavedData("money", money));
    }
    bool flag = true;
    EXPECT_FALSE(SaveLoader::TryGetFromSavedData("nothing", flag));
    EXPECT_FALSE(SaveLoader::TryGetFromSavedData("missing", flag));
    EXPECT_EQ(money, 0);
    EXPECT_THAT(log.Lines(), ElementsAre(Engine::LogLine{
                                 Engine::LogLevel::Warning,
                                 "The saved value of \"money\" is text, not an integer; it reads as "
                                 "empty"}));
}

// The first kept file takes the plain name, and later ones take the next free number: .unreadable,
// .unreadable.1, .unreadable.2. Their presence does not disturb a later save and load.
TEST_F(SaveLoaderTest, KeptFilesAreNumberedAndNeverReplaced) {
    WriteBytes(SavedPath(), "first");
    EXPECT_FALSE(loader.Load());
    WriteBytes(SavedPath(), "second");
    EXPECT_FALSE(loader.Load());
    WriteBytes(SavedPath(), "third");
    auto third = loader.Load();

    ASSERT_FALSE(third);
    EXPECT_THAT(third.ErrorMessage(), HasSubstr("It was kept as " + SavedPath() + ".unreadable.2;"));
    EXPECT_EQ(ReadBytes(SavedPath() + ".unreadable"), "first");
    EXPECT_EQ(ReadBytes(SavedPath() + ".unreadable.1"), "second");
    EXPECT_EQ(ReadBytes(SavedPath() + ".unreadable.2"), "third");

    ASSERT_TRUE(loader.Save());
    auto loaded = loader.Load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded.Value(), SaveLoader::Source::SavedFile);
}

TEST_F(SaveLoaderTest, FileThatCannotBeMovedAsideIsLeftWhereItIs) {
    WriteBytes(SavedPath(), "garbage");
    Testing::FailingFileSystem failing(disk);
    // Only the rename is told to fail, so the load can still read the file and find it damaged
    // before it tries to move it.
    failing.Fail(Testing::FailingFileSystem::Operation::Rename, "Read-only file system");
    Engine::DataFolder failingFolder(folder.Path().string(), failing);

    auto loaded = SaveLoader(failingFolder).Load();

    ASSERT_FALSE(loaded);
    EXPECT_THAT(loaded.ErrorMessage(),
                HasSubstr("It could not be kept aside (cannot rename " + SavedPath() + " to " + SavedPath() +
                          ".unreadable: Read-only file system)"));
    EXPECT_THAT(log.Messages(Engine::LogLevel::Error), ElementsAre(loaded.ErrorMessage()));
    // Failing to move the file does not stop the game from starting afresh; the message merely
    // says why the file is still in its old place.
    EXPECT_THAT(Entries(Store()), ElementsAreArray(StartEntries));
    EXPECT_EQ(ReadBytes(SavedPath()), "garbage");
}

TEST_F(SaveLoaderTest, FailedSaveKeepsThePreviousFileLoadableAndSaysWhy) {
    ASSERT_TRUE(loader.Load());
    SaveLoader::AddToSavedData("money", std::int32_t{100});
    ASSERT_TRUE(loader.Save());

    SaveLoader::AddToSavedData("money", std::int32_t{200});
    SaveLoader::AddToSavedData("text", std::string(500, 'n'));
    Testing::FailingPosixCalls calls;
    // Small writes and the 500-character text make one save take several write calls, so the
    // failure at the third comes when part of the data is already out. A single large write would
    // not test a half-written file.
    calls.LimitWrites(16);
    calls.FailAt(Testing::FailingPosixCalls::Call::Write, 3, ENOSPC);  // the disk fills up half way
    Engine::RealFileSystem fullDisk(calls);
    Engine::DataFolder fullFolder(folder.Path().string(), fullDisk);
    auto saved = SaveLoader(fullFolder).Save();

    ASSERT_FALSE(saved);
    EXPECT_THAT(saved.ErrorMessage(), HasSubstr(SavedPath()));
    EXPECT_THAT(saved.ErrorMessage(), HasSubstr("No space left on device"));
    EXPECT_THAT(log.Messages(Engine::LogLevel::Error), ElementsAre(saved.ErrorMessage()));
    // The half-written data went to the temporary file, which is removed on failure. The real file
    // was not touched and still holds 100.
    EXPECT_FALSE(std::filesystem::exists(SavedPath() + ".tmp"));

    // Uses the loader on the working disk. The load replaces the unsaved 200 in the store with the
    // 100 from the file.
    ASSERT_TRUE(loader.Load());
    std::int32_t money = 0;
    EXPECT_TRUE(SaveLoader::TryGetFromSavedData("money", money));
    EXPECT_EQ(money, 100);
}

// Saving is all or nothing. The new money value could be written, but the JSON value beside it
// cannot, so neither reaches the file and its bytes stay as they were.
TEST_F(SaveLoaderTest, ValueThatCannotBeSavedFailsNamingTheKeyAndWritesNothing) {
    ASSERT_TRUE(loader.Load());
    ASSERT_TRUE(loader.Save());
    const std::string fileBefore = ReadBytes(SavedPath());
    SaveLoader::AddToSavedData("money", std::int32_t{300});
    SaveLoader::AddToSavedData("links", Engine::JsonValue{});

    auto saved = loader.Save();

    ASSERT_FALSE(saved);
    const std::string expected =
        "Cannot save the game to " + SavedPath() +
        ": the value of \"links\" is a JSON sub-tree, which the saved game cannot hold; "
        "nothing was written";
    EXPECT_EQ(saved.ErrorMessage(), expected);
    EXPECT_THAT(log.Lines(), ElementsAre(Engine::LogLine{Engine::LogLevel::Error, expected}));
    EXPECT_EQ(ReadBytes(SavedPath()), fileBefore);
}

}  // namespace
}  // namespace Game
