#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/VirtualDisplay.h"

namespace {

// The built program, run as a player or an author would run it, with the game's own content.
class PlayCommandsTest : public ::testing::Test {
protected:
    Testing::ProgramOutcome Run(const std::string& arguments, const std::string& environment = "") {
        return Testing::RunProgram(arguments, folder_, environment);
    }

    std::string DataFolder() const { return "--data-dir '" + folder_.File("data") + "'"; }

    Testing::TempDirectory folder_;
};

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    int Distance(const Rgb& other) const {
        return std::abs(r - other.r) + std::abs(g - other.g) + std::abs(b - other.b);
    }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Rgb At(const SDL_Surface& surface, int x, int y) {
    const auto* row =
        static_cast<const Uint8*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch;
    const Uint8* pixel = row + static_cast<std::ptrdiff_t>(x) * 4;
    return {pixel[0], pixel[1], pixel[2]};
}

TEST_F(PlayCommandsTest, ScreenshotShowsTheBootScreenWithItsLoadingBarFilled) {
    std::string png = folder_.File("boot.png");
    Testing::ProgramOutcome shot = Run("screenshot --out '" + png + "' " + DataFolder() + " --seconds 2");
    ASSERT_EQ(shot.exitCode, 0) << shot.err;

    SurfacePtr loaded(IMG_Load(png.c_str()), SDL_FreeSurface);
    ASSERT_TRUE(loaded) << IMG_GetError();
    SurfacePtr picture(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->w, 540);
    ASSERT_EQ(picture->h, 960);

    // The bar's fill lies across x 84..456 and y 777..797 of the picture (canvas x 168..912 at 18% of the
    // height, at half scale). After 2 seconds it is full: along its middle it stands out from the boot
    // background just above and below the bar, which is drawn too (nothing on the screen is black).
    const int middle = 787;
    for (int x = 95; x <= 445; x += 25) {
        SCOPED_TRACE("x " + std::to_string(x));
        Rgb fill = At(*picture, x, middle);
        EXPECT_GT(fill.Distance(At(*picture, x, middle - 30)), 120);
        EXPECT_GT(fill.Distance(At(*picture, x, middle + 30)), 120);
        EXPECT_LT(fill.Distance(At(*picture, x + 5, middle)), 40);  // one fill, not a pattern
        EXPECT_GT(At(*picture, x, 100).Distance({}), 40);
    }
}

TEST_F(PlayCommandsTest, RunKeepsStandardOutputForJsonLinesAndNamesAChoiceNotShown) {
    Testing::ProgramOutcome run = Run("run " + DataFolder() + " --seconds 2 --choose 'No such caption'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("No button \"No such caption\" is on the screen"), std::string::npos) << run.err;
    // The log (there is plenty during boot) goes to standard error: every line out is a passage.
    EXPECT_NE(run.err.find("[info]"), std::string::npos);
    std::istringstream lines(run.out);
    std::string line;
    while (std::getline(lines, line)) {
        SCOPED_TRACE(line);
        auto passage = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(passage.is_object());
        for (const char* key : {"name", "speaker", "text", "choices", "values"}) {
            EXPECT_TRUE(passage.contains(key)) << key;
        }
    }
}

TEST_F(PlayCommandsTest, RunPlaysTheShippedStoryAndASecondRunResumesWhereTheFirstStopped) {
    auto passages = [](const std::string& out) {
        std::vector<nlohmann::json> shown;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            shown.push_back(nlohmann::json::parse(line));
        }
        return shown;
    };
    Testing::ProgramOutcome first =
        Run("run " + DataFolder() + " --seconds 2 --choose Agree --choose 'Head for the tram'");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    auto played = passages(first.out);
    ASSERT_EQ(played.size(), 2u) << first.out;
    EXPECT_EQ(played[0]["name"], "Start");
    EXPECT_EQ(played[0]["values"]["money"], "$500K");
    EXPECT_EQ(played[0]["values"]["diamonds"], "10");
    EXPECT_EQ(played[1]["name"], "TramRide");
    EXPECT_EQ(played[1]["speaker"], "Kaily");
    EXPECT_EQ(played[1]["choices"], nlohmann::json::parse(R"(["Get off at Channel Nine", "Menu"])"));

    Testing::ProgramOutcome second = Run("run " + DataFolder() + " --seconds 2");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    auto resumed = passages(second.out);
    ASSERT_EQ(resumed.size(), 1u) << second.out;
    EXPECT_EQ(resumed[0]["name"], "TramRide");
    EXPECT_EQ(resumed[0]["values"], played[1]["values"]);
}

// Taps by caption and by number mix in the order given, on the command line and in a script; the transcript
// holds each passage shown with the analytics events sent on the way to it.
TEST_F(PlayCommandsTest, RunTapsByCaptionAndByNumberAndWritesATranscript) {
    const std::string script = folder_.File("script");
    std::ofstream(script) << "--choose Agree\n--pick 1\n";
    const std::string transcript = folder_.File("transcript.jsonl");
    Testing::ProgramOutcome scripted = Run("run " + DataFolder() + " --seconds 2 --script '" + script +
                                           "' --transcript '" + transcript + "'");
    ASSERT_EQ(scripted.exitCode, 0) << scripted.err;

    std::vector<nlohmann::json> entries;
    std::istringstream lines(Testing::ReadWholeFile(transcript));
    for (std::string line; std::getline(lines, line);) {
        entries.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]["name"], "Start");
    EXPECT_EQ(entries[0]["hud"]["money"], "$500K");
    EXPECT_EQ(entries[1]["name"], "TramRide");
    EXPECT_EQ(entries[1]["speaker"], "Kaily");
    std::vector<std::string> events;
    for (const auto& event : entries[0]["events"]) {
        events.push_back(event["name"]);
    }
    EXPECT_NE(std::find(events.begin(), events.end(), "Main VC did load"), events.end())
        << entries[0]["events"].dump();

    Testing::TempDirectory other;
    Testing::ProgramOutcome mixed = Testing::RunProgram(
        "run --data-dir '" + other.File("data") + "' --seconds 2 --choose Agree --pick 1", other);
    ASSERT_EQ(mixed.exitCode, 0) << mixed.err;
    EXPECT_EQ(mixed.out, scripted.out);

    Testing::ProgramOutcome zero = Run("run " + DataFolder() + " --pick 0");
    EXPECT_EQ(zero.exitCode, 2);
    EXPECT_NE(zero.err.find("--pick takes the number of a choice shown, from 1"), std::string::npos)
        << zero.err;
}

TEST_F(PlayCommandsTest, ScreenshotOfAPassageShowsItsTextNamePlateAndChoice) {
    std::string png = folder_.File("passage.png");
    Testing::ProgramOutcome shot =
        Run("screenshot --out '" + png + "' " + DataFolder() + " --seconds 4 --tap Agree");
    ASSERT_EQ(shot.exitCode, 0) << shot.err;
    SurfacePtr loaded(IMG_Load(png.c_str()), SDL_FreeSurface);
    ASSERT_TRUE(loaded) << IMG_GetError();
    SurfacePtr picture(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    ASSERT_TRUE(picture);

    // The one choice of "Start" stands at the bottom: an orange button.
    Rgb button = At(*picture, 270, 915);
    EXPECT_GT(button.r, 200);
    EXPECT_GT(button.g, 90);
    EXPECT_LT(button.g, 190);
    EXPECT_LT(button.b, 130);
    // The text panel stands just above it, fitted to the passage's five lines, and the name plate sits on its
    // top edge (canvas y 572, pixel row 674): teal left of the name.
    Rgb plate = At(*picture, 48, 674);
    EXPECT_LT(plate.r, 100);
    EXPECT_GT(plate.g, 150);
    EXPECT_GT(plate.b, 140);
    // In the panel, light letters on a dark ground.
    int light = 0;
    int dark = 0;
    for (int y = 715; y < 795; ++y) {
        for (int x = 40; x < 500; ++x) {
            Rgb pixel = At(*picture, x, y);
            light += pixel.r > 200 && pixel.g > 200 ? 1 : 0;
            dark += pixel.r < 60 && pixel.g < 60 ? 1 : 0;
        }
    }
    EXPECT_GT(light, 500);
    EXPECT_GT(dark, 10000);
}

// A number option given something else says in one line what it takes, whichever command it belongs to.
TEST_F(PlayCommandsTest, NumberOptionGivenSomethingElseSaysWhatItTakes) {
    struct Case {
        std::string arguments;
        std::string says;
    };
    const Case cases[] = {
        {"run --data-dir d --seconds abc", "--seconds takes a number of seconds of 0 or more"},
        {"run --data-dir d --seconds -1", "--seconds takes a number of seconds of 0 or more"},
        {"run --data-dir d --seconds inf", "--seconds takes a number of seconds of 0 or more"},
        {"screenshot --out o.png --seconds 2s", "--seconds takes a number of seconds of 0 or more"},
        {"play --quit-after -0.5", "--quit-after takes a number of seconds of 0 or more"},
        {"screenshot --out o.png --width 10", "--width takes a whole number of pixels from 16 to 8192"},
        {"screenshot --out o.png --height 100.5", "--height takes a whole number of pixels from 16 to 8192"},
        {"run --data-dir d --no-such-option", "The following argument was not expected: --no-such-option"},
    };
    for (const Case& given : cases) {
        SCOPED_TRACE(given.arguments);
        Testing::ProgramOutcome run = Run(given.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), given.says);
    }
}

// A data folder the game cannot write in never aborts: without a place for the log it plays on and says so
// once; a folder that cannot even be made stops the start with exit 2 and says why. Root may write anywhere
// a mode forbids, so the folders are ones nobody can write: a directory in the log file's place, and
// folders of /proc.
TEST_F(PlayCommandsTest, DataFolderThatCannotBeWrittenIsSaidOnceAndNeverAborts) {
    std::filesystem::create_directories(folder_.File("data/narrative.log"));
    struct Case {
        std::string arguments;
        int exitCode;
        std::string says;
    };
    const Case cases[] = {
        {"run --seconds 1 " + DataFolder(), 0,
         "The log file \"" + folder_.File("data/narrative.log") +
             "\" cannot be opened: Is a directory; playing on without a log file"},
        {"--console " + DataFolder(), 0,
         "The log file \"" + folder_.File("data/narrative.log") +
             "\" cannot be opened: Is a directory; playing on without a log file"},
        // The game plays, but its progress cannot be saved there.
        {"run --seconds 1 --data-dir /proc/self", 3,
         "The log file \"/proc/self/narrative.log\" cannot be opened: No such file or directory; playing on "
         "without a log file"},
        {"--console --data-dir /proc/narrative", 2,
         "The data folder \"/proc/narrative\" cannot be created: No such file or directory"},
    };
    for (const Case& given : cases) {
        SCOPED_TRACE(given.arguments);
        Testing::ProgramOutcome run = Run(given.arguments);
        EXPECT_EQ(run.exitCode, given.exitCode) << run.err;
        std::size_t said = run.err.find(given.says);
        ASSERT_NE(said, std::string::npos) << run.err;
        EXPECT_EQ(run.err.find(given.says, said + 1), std::string::npos) << run.err;
    }
}

// Progress that could not be saved at quit is not a run that went well: the status says so.
TEST_F(PlayCommandsTest, SaveThatFailsAtQuitGivesItsOwnExitStatus) {
    // A folder where the temporary file goes cannot be removed, so every save fails.
    std::filesystem::create_directories(folder_.File("data/savedGame.gd.tmp/inside"));
    Testing::ProgramOutcome run = Run("run --seconds 1 " + DataFolder());
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_NE(run.err.find("Cannot save the game: cannot write " + folder_.File("data/savedGame.gd") +
                           ": removing the stale " + folder_.File("data/savedGame.gd.tmp") + " failed: "),
              std::string::npos)
        << run.err;
    EXPECT_EQ(Run("run --seconds 1 " + DataFolder()).exitCode, 3);
    std::filesystem::remove_all(folder_.File("data/savedGame.gd.tmp"));
    EXPECT_EQ(Run("run --seconds 1 " + DataFolder()).exitCode, 0);
}

// A window that cannot be shown, or whose last frame cannot be written, fails the run instead of ending it
// as if all went well.
TEST_F(PlayCommandsTest, WindowThatCannotBeShownOrCapturedFailsSayingWhy) {
    Testing::VirtualDisplay display;
    ASSERT_TRUE(display.Running()) << display.Problem();
    struct Case {
        std::string arguments;
        std::string environment;
        std::string says;
    };
    const Case cases[] = {
        {"--window " + DataFolder(), "-u DISPLAY -u WAYLAND_DISPLAY",
         "No display is named: DISPLAY and WAYLAND_DISPLAY are not set; to play in this terminal instead, "
         "use "
         "--console"},
        {"play --window " + DataFolder(), "-u WAYLAND_DISPLAY DISPLAY=:9999",
         "The display \":9999\" cannot be opened"},
        {"--script '" + std::string(NARRATIVE_SOURCE_DIR) + "/tests/app/playthroughs/old/00.script' " +
             DataFolder(),
         "-u DISPLAY -u WAYLAND_DISPLAY", "; to play a script without a screen, use run --script"},
        {"--window --quit-after 0.5 --capture /proc/none/last.png " + DataFolder(),
         // Under the leak checker: the X11 libraries SDL loads and unloads keep allocations of their own,
         // which it can no longer name; they are not ours to free.
         "-u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software LSAN_OPTIONS=detect_leaks=0 "
         "DISPLAY=" +
             display.Name(),
         "The picture cannot be written to \"/proc/none/last.png\""},
    };
    for (const Case& given : cases) {
        SCOPED_TRACE(given.arguments);
        Testing::ProgramOutcome run = Run(given.arguments, given.environment);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(given.says), std::string::npos) << run.err;
    }
}

// A script in the window taps as `run --script` does, each tap once the screen has settled, and the window
// closes once the screen after the last tap has settled; a caption that is not on the screen ends it with
// exit 1, naming it.
TEST_F(PlayCommandsTest, WindowPlaysAScriptAndClosesOnceItsLastTapHasSettled) {
    Testing::VirtualDisplay display;
    ASSERT_TRUE(display.Running()) << display.Problem();
    struct Case {
        std::string script;
        int exitCode;
        std::string says;
    };
    const Case cases[] = {
        // The first passage's stage comes in only once the first launch has been agreed to.
        {"--choose Agree\n", 0, "[info] character : protagonist"},
        {"No such caption\n", 1,
         "No button \"No such caption\" is on the screen (shown: \"Terms of Use\", \"Privacy Policy\", "
         "\"Agree\")"},
    };
    for (const Case& given : cases) {
        SCOPED_TRACE(given.script);
        std::filesystem::remove_all(folder_.File("data"));
        std::ofstream(folder_.File("script")) << given.script;
        Testing::ProgramOutcome run = Run(
            "--window --script '" + folder_.File("script") + "' " + DataFolder(),
            "-u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software LSAN_OPTIONS=detect_leaks=0 "
            "DISPLAY=" +
                display.Name());
        EXPECT_EQ(run.exitCode, given.exitCode) << run.err;
        EXPECT_NE(run.err.find(given.says), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Window closed"), std::string::npos) << run.err;
    }
}

// With the default seconds a tap waits for its button, which comes later on a resume than on a first launch,
// and taps it once it stands still, so the move is taken and not ignored as too early.
TEST_F(PlayCommandsTest, ScreenshotTapWaitsForItsButtonOnAFirstLaunchAndOnAResume) {
    std::string png = folder_.File("shot.png");
    Testing::ProgramOutcome first = Run("screenshot --out '" + png + "' " + DataFolder() + " --tap Agree");
    EXPECT_EQ(first.exitCode, 0) << first.err;
    Testing::ProgramOutcome resumed =
        Run("screenshot --out '" + png + "' " + DataFolder() + " --tap 'Head for the tram'");
    EXPECT_EQ(resumed.exitCode, 0) << resumed.err;
    for (const Testing::ProgramOutcome* shot : {&first, &resumed}) {
        EXPECT_EQ(shot->err.find("was ignored"), std::string::npos) << shot->err;
    }
    Testing::ProgramOutcome never =
        Run("screenshot --out '" + png + "' " + DataFolder() + " --wait 1 --tap 'No such caption'");
    EXPECT_EQ(never.exitCode, 1);
    EXPECT_NE(never.err.find("No button \"No such caption\" is on the screen"), std::string::npos)
        << never.err;
}

}  // namespace
