#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"
#include "tests/support/TempDirectory.h"

namespace {

// The built program, run as a player or an author would run it, with the game's own content.
class PlayCommandsTest : public ::testing::Test {
protected:
    Testing::ProgramOutcome Run(const std::string& arguments) {
        return Testing::RunProgram(arguments, folder_);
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

}  // namespace
