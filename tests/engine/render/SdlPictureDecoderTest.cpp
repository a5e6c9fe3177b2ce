/*
 * Checks that opening a picture and rasterising it agree on its size. The same bytes go through
 * `Open`, which gives a picture without pixels, and `Rasterise`, which gives an SDL surface whose
 * `w` and `h` are the reference. One test runs over the picture files in the source tree, the
 * other over small SVG texts that each try one way of stating a size.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/SdlPictureDecoder.h"
#include "tests/support/ProgramRun.h"

namespace {

// Opening reads an SVG's size without rasterising it: it must be the size the rasteriser gives it, or the
// layout of a picture that keeps its proportions would change once it is drawn.
TEST(SdlPictureDecoderTest, OpensEveryShippedPictureAtTheSizeItDecodesTo) {
    // Counts the files compared, so that a search that finds no SVG cannot pass as a success.
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(NARRATIVE_SOURCE_DIR) +
                                                                           "/assets/pictures")) {
        if (entry.path().extension() != ".svg") {
            continue;
        }
        SCOPED_TRACE(entry.path().string());
        std::string bytes = Testing::ReadWholeFile(entry.path().string());
        auto decoded =
            Engine::SdlPictureDecoder().Rasterise(bytes, entry.path().string(), SDL_PIXELFORMAT_RGBA32);
        auto opened = Engine::SdlPictureDecoder().Open(bytes, entry.path().string());
        // Both results must hold before `Value` is read; the first picture that fails ends the
        // test, and the trace above names it.
        ASSERT_TRUE(decoded && opened);
        EXPECT_EQ(opened.Value().width, decoded.Value()->w);
        EXPECT_EQ(opened.Value().height, decoded.Value()->h);
        EXPECT_TRUE(opened.Value().IsVector());
        EXPECT_TRUE(opened.Value().pixels.empty());
        // The picture keeps the whole SVG text, from which it can be rasterised later at whatever
        // size it is drawn.
        EXPECT_EQ(opened.Value().source, bytes);
        ++checked;
    }
    EXPECT_GT(checked, 50);
}

TEST(SdlPictureDecoderTest, ReadsTheSizeOfTheRootElementAsTheRasteriserDoes) {
    // A width of 0 marks a case with no fixed size to expect: only the agreement with the
    // rasteriser is checked.
    struct Case {
        const char* svg;
        int width;
        int height;
    };
    // Fractions round up, 10.5 x 20.2 to 11 x 21. Attribute order, single quotes and `px` make no
    // difference, `stroke-width` must not be taken for `width`, and a view box gives the size when
    // both attributes are absent.
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50"/>)", 100, 50},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" height='40px' width='30px'/>)", 30, 40},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="10.5" height="20.2"/>)", 11, 21},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64,32"/>)", 64, 32},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" stroke-width="3" width="70" height="35"/>)", 70, 35},
        // Units and missing sizes are left to the rasteriser, which measures them in its own way.
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="1in" height="1in"/>)", 0, 0},
        {R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="20" height="10"/></svg>)", 0, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.svg);
        std::string svg = std::string(each.svg);
        auto opened = Engine::SdlPictureDecoder().Open(svg, "case.svg");
        ASSERT_TRUE(opened) << opened.ErrorMessage();
        if (each.width > 0) {
            EXPECT_EQ(opened.Value().width, each.width);
            EXPECT_EQ(opened.Value().height, each.height);
        }
        auto decoded = Engine::SdlPictureDecoder().Rasterise(svg, "case.svg", SDL_PIXELFORMAT_RGBA32);
        ASSERT_TRUE(decoded);
        // Checked for every case, including those with fixed numbers, so the table itself cannot
        // drift from what the rasteriser does.
        EXPECT_EQ(opened.Value().width, decoded.Value()->w);
        EXPECT_EQ(opened.Value().height, decoded.Value()->h);
    }
    // Bytes that are no picture give a failed result, whatever the name's extension says.
    EXPECT_FALSE(Engine::SdlPictureDecoder().Open("not a picture", "notes.png"));
}

}  // namespace
