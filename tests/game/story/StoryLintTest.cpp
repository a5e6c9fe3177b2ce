/*
 * Holds the story linter to its findings at two levels. The in-process tests parse a story text,
 * hand it to LintStory with a context of known pictures, start values and info passages, and
 * compare the whole list of findings. The others run the built command through a shell and check
 * its exit status and what it printed: 0 and silence for the shipped stories, 1 for a story with
 * findings, 2 for a file that cannot be parsed or read. Finding texts are compared word for word,
 * so new wording in the linter has to be copied here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/DataFolder.h"
#include "engine/save/RealFileSystem.h"
#include "game/persistence/SaveLoader.h"
#include "game/story/ParserJSONToLevel.h"
#include "game/story/StoryLint.h"
#include "tests/support/StoryBuilder.h"
#include "tests/support/StoryLintFindingPrinter.h"
#include "tests/support/TempDirectory.h"

namespace {

using Game::StoryLintFinding;
using Testing::StoryBuilder;

// The result is moved out, so the caller owns the story. A parse error is recorded as a test
// failure here, apart from whatever the linter reports later.
Game::ParsedStory Parse(const std::string& text, std::string_view key) {
    auto parsed = Game::ParserJSONToLevel::ParseJSONToLevel(text, key);
    EXPECT_TRUE(parsed.Ok()) << parsed.ErrorMessage();
    return std::move(parsed).Value();
}

// Takes the values from the game's own SaveLoader instead of a list written here, so the tests
// follow a change to the start data. The file system is declared before the folder that uses it
// and so is destroyed after it; the map is returned by value and outlives both.
Game::ValueMap StartData() {
    Engine::RealFileSystem files;
    Engine::DataFolder folder(std::string(), files);
    return Game::SaveLoader(folder).GetStartData();
}

// Repeat("<b>", 3) gives "<b><b><b>"; a count of zero or less gives an empty string.
std::string Repeat(std::string_view text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

// One row of the table: a label for failure messages, the story as JSON text, and the exact
// findings in the order the linter reports them. An empty list means that the story must pass
// without a finding.
struct Case {
    const char* what;
    std::string story;
    std::vector<StoryLintFinding> findings;
};

// The findings are compared as a whole, so a story made to show one fault must be in order
// otherwise. That is why the case with a choice to "Nowhere" also has the choice "Stay": without
// it "end" could not be reached and would add a finding of its own. A new case needs the same
// care.
TEST(StoryLintTest, EachFaultIsOneFindingNamingThePassageAndTheKey) {
    // The whole catalogue for these cases: "flat", "William" and "gala_dress" are faults because
    // they are not in it. The std::less<> comparison lets contains take a string_view without
    // building a string.
    const std::set<std::string, std::less<>> pictures{"default", "studio", "kaily", "kaily_happy",
                                                      "protagonist"};
    // The single info passage: the link "About the office" finds it, while "Nope" does not.
    const Game::ParsedStory info =
        Parse(StoryBuilder().Passage("About the office").Done().Build(), "JSON_Info_New");
    // The context borrows from its neighbours: hasPicture captures the picture set by reference
    // and infoPassages points into info. Both are declared earlier in the test, so they outlive
    // it, and all the cases share the one context.
    const Game::StoryLintContext context{
        .hasPicture = [&](std::string_view key) { return pictures.contains(key); },
        .startData = StartData(),
        .infoPassages = &info.levels,
    };

    // Some expectations need working out. Character positions count from 1: in "{0} and {1}" the
    // second brace is character 9. That text has one value although "0" and "2" are set, because
    // the values stop at the gap left by "1". Whole numbers may be numbers or strings, as "-50"
    // and 2 show, but must fit 32 signed bits: 4294967296 and "-2147483649", one below the
    // minimum, do not. Without "Start" there is nowhere to walk from, so that story gives a single
    // finding and no passage is called unreachable.
    const Case cases[] = {
        {"clean: block links reach passages, saved keys name pictures, values may come from blocks",
         StoryBuilder()
             .Passage("Start")
             .Text("Hi {0}, {{friend}}")
             .Set("0", "there")
             .Set("background", "clothes")
             .Set("character", "you")
             .Link("Go", "Office")
             .InfoLink("About the office")
             .If()
             .Condition("you", "girl")
             .Link("Sneak in", "Secret")
             .Done()
             .Done()
             .Passage("Office")
             .Set("background", "studio")
             .Set("character", "kaily")
             .Set("money", "-50")
             .Set("diamonds", 2)
             .Link("Leave", "end")
             .Link("Fly away", "Rozidava_end")
             .Done()
             .Passage("Secret")
             .Text("{0}")
             .Set("character", "kaily_happy")
             .Link("Back", "Start")
             .If()
             .Condition("you", "girl")
             .Set("0", "psst")
             .Done()
             .Done()
             .Passage("end")
             .Done()
             .Passage("Rozidava_end")
             .Done()
             .Build(),
         {}},
        {"no start",
         StoryBuilder().Passage("Begin").Link("Go", "end").Done().Passage("end").Done().Build(),
         {{"Start", "the story has no passage \"Start\", where play begins"}}},
        {"choice to a missing passage",
         StoryBuilder()
             .Passage("Start")
             .Link("Go", "Nowhere")
             .Link("Stay", "end")
             .Done()
             .Passage("end")
             .Done()
             .Build(),
         {{"Start",
           "the choice \"Go\" in \"links\" leads to \"Nowhere\", which is not a passage of the story"}}},
        {"else choice to a missing passage",
         StoryBuilder()
             .Passage("Start")
             .Link("Stay", "end")
             .If()
             .Condition("you", "girl")
             .Done()
             .Else()
             .Link("Fallback", "Gone")
             .Done()
             .Done()
             .Passage("end")
             .Done()
             .Build(),
         {{"Start",
           "the choice \"Fallback\" in \"links\" of else[0] leads to \"Gone\", which is not a passage of the "
           "story"}}},
        {"info link missing from the info document",
         StoryBuilder()
             .Passage("Start")
             .Link("Go", "end")
             .InfoLink("Nope")
             .Done()
             .Passage("end")
             .Done()
             .Build(),
         {{"Start", "the info link \"Nope\" in \"info_links\" is not a passage of the info document"}}},
        {"unreachable passage",
         StoryBuilder()
             .Passage("Start")
             .Link("Go", "end")
             .Done()
             .Passage("Lost")
             .Link("Back", "Start")
             .Done()
             .Passage("end")
             .Done()
             .Build(),
         {{"Lost", "cannot be reached from \"Start\""}}},
        {"dead end",
         StoryBuilder()
             .Passage("Start")
             .Link("Go", "Stuck")
             .Done()
             .Passage("Stuck")
             .Text("...")
             .Done()
             .Build(),
         {{"Stuck", "has no choices and is not an ending (\"end\" or \"Rozidava_end\")"}}},
        {"else choices without an if array are never shown",
         StoryBuilder()
             .Passage("Start")
             .Link("Go", "Odd")
             .Link("Quit", "end")
             .Done()
             .Passage("Odd")
             .Else()
             .Link("Out", "end")
             .Done()
             .Done()
             .Passage("end")
             .Done()
             .Build(),
         {{"Odd", "has no choices and is not an ending (\"end\" or \"Rozidava_end\")"},
          {"Odd", "else[0] is never consulted: the passage has no \"if\""}}},
        {"picture key without a picture",
         StoryBuilder()
             .Passage("Start")
             .Set("background", "flat")
             .Link("Go", "end")
             .If()
             .Condition("you", "girl")
             .Set("character", "William")
             .Done()
             .Done()
             .Passage("end")
             .Done()
             .Build(),
         {{"Start", "\"background\" is \"flat\", which is not a picture of the catalogue"},
          {"Start", "\"character\" of if[0] is \"William\", which is not a picture of the catalogue"}}},
        {"saved key whose value is not a picture",
         StoryBuilder()
             .Passage("Start")
             .Link("Shop", "Shop")
             .Done()
             .Passage("Shop")
             .Set("clothes", "gala_dress")
             .Link("Go", "end")
             .Done()
             .Passage("end")
             .Set("background", "clothes")
             .Done()
             .Build(),
         {{"end",
           "\"background\" is \"clothes\", a saved key; as set by the passage \"Shop\" it holds "
           "\"gala_dress\", which is not a picture of the catalogue"}}},
        {"placeholder without a value",
         StoryBuilder()
             .Passage("Start")
             .Text("{0} and {1}")
             .Set("0", "a")
             .Set("2", "c")
             .Link("Go", "end")
             .Done()
             .Passage("end")
             .Done()
             .Build(),
         {{"Start", "\"text\": placeholder {1} at character 9 has no value (1 value)"}}},
        {"malformed placeholder in a block",
         StoryBuilder()
             .Passage("Start")
             .Link("Go", "end")
             .If()
             .Condition("you", "girl")
             .Text("Hello {name}")
             .Done()
             .Done()
             .Passage("end")
             .Done()
             .Build(),
         {{"Start",
           "\"text\" of if[0]: malformed placeholder at character 7: \"{name}\": the index must be a "
           "whole number right after \"{\""}}},
        {"whole-number keys that are not whole numbers",
         StoryBuilder()
             .Passage("Start")
             .Set("money", 1.5)
             .Link("Go", "end")
             .If()
             .Condition("you", "girl")
             .Set("diamonds", "ten")
             .Done()
             .Done()
             .Passage("end")
             .Raw("rating", "[1]")
             .Set("audience", "12a")
             .Raw("stars", "4294967296")
             .Set("level", "-2147483649")
             .Done()
             .Build(),
         {{"Start", "\"money\" is 1.5, not a whole number"},
          {"Start", "\"diamonds\" of if[0] is \"ten\", not a whole number"},
          {"end", "\"rating\" is [1], not a whole number"},
          {"end", "\"audience\" is \"12a\", not a whole number"},
          {"end", "\"stars\" is 4294967296, not a whole number"},
          {"end", "\"level\" is \"-2147483649\", not a whole number"}}},
        {"malformed conditional blocks",
         R"({"passages": [
             {"name": "Start", "links": [{"name": "Go", "link": "A"}], "if": {"conditions": []}},
             {"name": "A", "links": [{"name": "Go", "link": "B"}], "if": [7, {"money": 1}, {"conditions": 1}],
              "else": "no"},
             {"name": "B", "links": [{"name": "Go", "link": "end"}], "else": [{"text": "x"}],
              "if": [{"conditions": [[], {}, {"you": "girl"}]}]},
             {"name": "end", "else": []}]})",
         {{"Start", "\"if\" is {\"conditions\":[]}, not a list of blocks"},
          {"A", "if[0] is 7, not a block"},
          {"A", "\"conditions\" of if[1] is missing, not a list, so the block always applies"},
          {"A", "\"conditions\" of if[2] is 1, not a list, so the block always applies"},
          {"A", "\"else\" is \"no\", not a list of blocks"},
          {"B", "a condition of if[0] is [], not saved keys with their values"},
          {"B", "a condition of if[0] is {}, not saved keys with their values"},
          // Conditions that can never match leave the block unable to apply, which the proofs see too.
          {"B",
           "if[0] never applies on any path from \"Start\": no path brings the values it tests of \"you\""}}},
        {"keys written twice",
         R"({"passages": [
             {"name": "Start", "money": 1, "money": 2, "links": [{"name": "Go", "link": "end"}],
              "if": [{"conditions": [{"you": "girl"}], "text": "a", "text": "b"}]},
             {"name": "end"}]})",
         {{"Start", "\"money\" is written more than once in the same object"},
          {"Start", "\"text\" of if[0] is written more than once in the same object"}}},
        {"tags nested beyond what a label shows",
         StoryBuilder()
             .Passage("Start")
             .Text(Repeat("<b>", 70) + "x")
             .Link("Go", "end")
             .Done()
             .Passage("end")
             .Done()
             .Build(),
         {{"Start", "\"text\" nests tags 70 deep; beyond 64 they are shown as text"}}},
    };
    // The trace adds the case's label to a failure, including one raised inside Parse. The checks
    // do not stop the test, so one wrong case does not hide those after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // ElementsAreArray wants the same findings in the same order, with none missing and none
        // extra.
        EXPECT_THAT(Game::LintStory(Parse(c.story, "ParsedJSON_New"), context),
                    testing::ElementsAreArray(c.findings));
    }
}

// A null infoPassages means that there is no info document at all. The linter must report that in
// other words than a link whose passage is absent from an existing document.
TEST(StoryLintTest, InfoLinksWithoutAnInfoDocumentAreFindings) {
    // The picture check accepts every key, so pictures cannot add findings and the info link is
    // the one thing left to report.
    const Game::StoryLintContext noInfo{.hasPicture = [](std::string_view) { return true; },
                                        .startData = StartData(),
                                        .infoPassages = nullptr};
    const Game::ParsedStory story = Parse(StoryBuilder()
                                              .Passage("Start")
                                              .Link("Go", "end")
                                              .InfoLink("GoInfo")
                                              .Done()
                                              .Passage("end")
                                              .Done()
                                              .Build(),
                                          "ParsedJSON_Old");
    EXPECT_THAT(
        Game::LintStory(story, noInfo),
        testing::ElementsAre(StoryLintFinding{
            "Start", "the info link \"GoInfo\" in \"info_links\" has no info document to preview from"}));
}

// What one run of the command left behind.
struct LintRun {
    // Stays -1 when the command could not be started or did not exit normally, so it cannot be
    // mistaken for one of the exit codes tested here.
    int status = -1;
    std::string out;  // standard output and standard error together
};

// Runs the lint command as a user would and collects its result. The shell splits the arguments at
// spaces, which lets a caller pass a file followed by further options in one string.
LintRun Lint(const std::string& arguments) {
    LintRun run;
    // popen reads standard output alone, so standard error is sent into it; otherwise messages
    // written there would be missing from the result.
    const std::string command = std::string(NARRATIVE_EXECUTABLE) + " lint " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return run;
    }
    std::array<char, 4096> chunk{};
    // Reads until fread returns 0, at the end of the output. Each chunk is appended with its count
    // because the buffer has no terminating zero. The pipe is drained before pclose waits for the
    // command, which could otherwise stall on a full pipe.
    for (std::size_t count; (count = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0;) {
        run.out.append(chunk.data(), count);
    }
    const int status = pclose(pipe);
    // pclose gives a wait status, not the exit code, so the code has to be unpacked: an exit with
    // 2 commonly arrives as 512 and becomes 2 here. A command ended by a signal has no exit code
    // and gives -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Both shipped versions, through the catalogue as the game loads them.
TEST(StoryLintTest, ShippedStoriesAreClean) {
    const LintRun shipped = Lint("");
    EXPECT_EQ(shipped.status, 0) << shipped.out;
    // Lint joins both streams, so a stray message on standard error fails this too, even when the
    // exit status is 0.
    EXPECT_EQ(shipped.out, "");
}

// Covers the two failing statuses. 1 means that the story was read and has findings; 2 means that
// there was no story to check, whether the text is broken or the file is absent.
TEST(StoryLintTest, CommandExitsWithWhatItFound) {
    Testing::TempDirectory folder;
    const std::string faulty = folder.File("faulty.json");
    const std::string broken = folder.File("broken.json");
    // Each stream is a temporary that is flushed and closed at the end of its statement, so the
    // file is complete before the command opens it.
    std::ofstream(faulty) << StoryBuilder().Passage("Start").Link("Go", "Nowhere").Done().Build();
    std::ofstream(broken) << "{\"passages\": [";
    // Begins with a space because it is appended straight after a file path. The source directory
    // is a string literal from the build, which the compiler joins to "/assets".
    const std::string assets = std::string(" --assets ") + NARRATIVE_SOURCE_DIR "/assets";

    const LintRun found = Lint(faulty + assets);
    // Column 14 counts from 1 in the builder's one-line text: {"passages": takes 12 characters,
    // the opening bracket is the 13th and the passage's own brace the 14th.
    EXPECT_EQ(found.status, 1);
    // Each finding says where its passage begins, so that an editor can go there.
    EXPECT_EQ(found.out,
              faulty +
                  ": Start (line 1, column 14): the choice \"Go\" in \"links\" leads to \"Nowhere\", "
                  "which is not a passage of the story\n");

    // This text ends inside the passage array. The check stops after the file name and line,
    // leaving the column and the parser's wording free to change.
    const LintRun unparsable = Lint(broken + assets);
    EXPECT_EQ(unparsable.status, 2);
    EXPECT_THAT(unparsable.out, testing::StartsWith(broken + ": line 1, column"));

    // The file is never written. Its path must appear in the message, wherever the wording puts
    // it.
    const LintRun missing = Lint(folder.File("missing.json") + assets);
    EXPECT_EQ(missing.status, 2);
    EXPECT_THAT(missing.out, testing::HasSubstr(folder.File("missing.json")));
}

}  // namespace
