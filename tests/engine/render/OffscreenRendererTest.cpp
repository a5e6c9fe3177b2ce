/*
 * Draws small scenes into an off-screen picture, then checks single pixels and the renderer's
 * counts of rasterisations. A test places objects with `Build`, `Draw` turns the scene into a draw
 * list and renders it, and `At` reads back the pixel at a canvas position. A change to an image or
 * label shows only after another `Draw`, so the tests change, draw and then read. Rectangles whose
 * anchors are left alone lie around the canvas centre, (540, 960). The cache tests reuse the same
 * fixture but swap in a renderer with a chosen picture budget, to see which textures are kept,
 * given back or made again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/assets/Picture.h"
#include "engine/core/Object.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SdlPictureDecoder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Pixel = Engine::OffscreenRenderer::Pixel;

// A 108 x 192 picture is a tenth of the canvas: one pixel for ten canvas units.
constexpr int width = 108;
constexpr int height = 192;

// The picture carries its pixels from the start, unlike a vector picture, so these tests need no
// decoding. Its 4 x 4 opaque RGBA pixels come to 64 bytes, and one even colour means that scaling
// cannot change what a sample reads.
std::shared_ptr<Engine::Picture> SolidPicture(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    auto picture = std::make_shared<Engine::Picture>();
    picture->name = "solid";
    picture->width = 4;
    picture->height = 4;
    for (int i = 0; i < 16; ++i) {
        picture->pixels.insert(picture->pixels.end(), {r, g, b, 255});
    }
    return picture;
}

// Canvas units to the pixel that covers them.
int PixelX(float canvasX) {
    // The cast drops the fraction: 325 gives pixel 32, which covers 320 to 330. Results stay
    // inside the picture for 0 up to, but not including, 1080.
    return static_cast<int>(canvasX / 10);
}
int PixelY(float canvasY) {
    // Canvas y grows upwards and pixel rows grow downwards, hence the subtraction: 1160 gives row
    // 76 and 760 gives row 116. A y of 0 would give row 192, one past the last.
    return static_cast<int>((1920 - canvasY) / 10);
}

// GoogleTest makes a new fixture for each test, so the scene, the renderer and its rasterisation
// counts all start afresh.
class OffscreenRendererTest : public Testing::RuntimeFixture {
protected:
    OffscreenRendererTest() {
        auto created = Engine::OffscreenRenderer::Create(width, height);
        // EXPECT rather than ASSERT, because ASSERT returns from the function and a constructor
        // does not allow that.
        EXPECT_TRUE(created) << (created ? "" : created.ErrorMessage());
        renderer_ = std::move(created).Value();
    }

    // The list starts empty on each call, so a draw never depends on commands left from an earlier
    // frame. Time does not advance here: a test that needs the runtime to take in a change first
    // calls `Step` itself.
    void Draw() {
        Engine::DrawList list;
        Engine::DrawListBuilder::Build(Runtime(), list);
        renderer_->Draw(list);
    }

    Pixel At(float canvasX, float canvasY) const {
        return renderer_->PixelAt(PixelX(canvasX), PixelY(canvasY));
    }

    std::unique_ptr<Engine::OffscreenRenderer> renderer_;
};

TEST_F(OffscreenRendererTest, FilledBarEndsAtItsFillAmount) {
    Engine::Image* fill = nullptr;
    Build("Bar", [&](Engine::Scene& scene) {
        Engine::Object& bar = scene.CreateObject("Bar");
        bar.Rect().sizeDelta = {800, 100};  // x 140..940
        fill = &bar.AddComponent<Engine::Image>();
        fill->sprite = SolidPicture(255, 0, 0);
        fill->type = Engine::Image::Type::Filled;
        fill->fillAmount = 0.25f;  // up to x 340
    });
    Draw();
    // The fill ends at 140 + 0.25 * 800 = 340, the start of pixel 34. The samples at 325 and 355
    // read pixels 32 and 35, close to the edge on both sides without resting on how the edge pixel
    // itself is blended.
    EXPECT_EQ(At(150, 960).r, 255);
    EXPECT_EQ(At(325, 960).r, 255);
    EXPECT_EQ(At(355, 960).r, 0);
    EXPECT_EQ(At(930, 960).r, 0);
    fill->fillAmount = 1;
    Draw();
    EXPECT_EQ(At(930, 960).r, 255);
    // Even when full, the bar stops at its rectangle's right edge, 940; 955 lies just outside it.
    EXPECT_EQ(At(955, 960).r, 0);
}

TEST_F(OffscreenRendererTest, ColourTintsAndFadesThePicture) {
    Engine::Image* image = nullptr;
    Build("Tint", [&](Engine::Scene& scene) {
        Engine::Object& object = scene.CreateObject("Tinted");
        object.Rect().Stretch();
        image = &object.AddComponent<Engine::Image>();
        image->sprite = SolidPicture(255, 255, 255);
        image->color = {0, 0, 1, 0.5f};
    });
    Draw();
    Pixel pixel = At(540, 960);
    EXPECT_EQ(pixel.r, 0);
    EXPECT_EQ(pixel.g, 0);
    // White times the tint is pure blue, and half opacity over black leaves 255 * 0.5 = 127.5. The
    // tolerance of 2 leaves room for rounding in the blend.
    EXPECT_NEAR(pixel.b, 128, 2);
    image->enabled = false;
    Draw();
    // Black again where the blue was, so a draw also clears what the frame before it left behind.
    EXPECT_EQ(At(540, 960).b, 0);
}

TEST_F(OffscreenRendererTest, PreserveAspectKeepsThePictureSquare) {
    Build("Aspect", [&](Engine::Scene& scene) {
        Engine::Object& object = scene.CreateObject("Square");
        object.Rect().sizeDelta = {800, 400};
        auto& image = object.AddComponent<Engine::Image>();
        image.sprite = SolidPicture(0, 255, 0);
        image.preserveAspect = true;  // a 400 x 400 square in the middle: x 340..740
    });
    Draw();
    EXPECT_EQ(At(540, 960).g, 255);
    EXPECT_EQ(At(360, 960).g, 255);
    // 300 and 780 are inside the 800-wide rectangle (140..940) but outside the square, so these
    // two samples would be green if the picture were stretched.
    EXPECT_EQ(At(300, 960).g, 0);
    EXPECT_EQ(At(780, 960).g, 0);
}

TEST_F(OffscreenRendererTest, TextIsDrawnInsideItsRectangleAndRasterisedOnce) {
    Engine::Label* label = nullptr;
    Build("Text", [&](Engine::Scene& scene) {
        Engine::Object& object = scene.CreateObject("Label");
        object.Rect().sizeDelta = {800, 400};  // x 140..940, y 760..1160
        label = &object.AddComponent<Engine::Label>();
        label->fontSize = 80;  // two lines, well inside the rectangle
        label->text = "<b>Hello</b> world, how are you";
        label->color = Engine::Color::White();
    });
    Draw();
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // White text has equal channels, so red alone tells how bright a pixel is. The
            // threshold ignores the faintest smoothing at the edges of glyphs.
            bool lit = renderer_->PixelAt(x, y).r > 40;
            // The bounds swap for y because a higher canvas position is a lower row: rows 76 to
            // 116, columns 14 to 94. Both ends are included, which allows one pixel past the right
            // and bottom edges.
            bool within = x >= PixelX(140) && x <= PixelX(940) && y >= PixelY(1160) && y <= PixelY(760);
            if (lit) {
                ++(within ? inside : outside);
            }
        }
    }
    // Without this lower bound, a label that drew nothing would pass the check on `outside`.
    EXPECT_GT(inside, 50);
    EXPECT_EQ(outside, 0);

    EXPECT_GT(renderer_->TextRasterisations(), 0);

    Build("More text", [&](Engine::Scene& scene) {
        scene.CreateObject("Other").AddComponent<Engine::Label>().text = "Unchanged";
    });
    Draw();
    // Taken after both labels have been drawn once, so any later increase comes from text being
    // rasterised again.
    std::int64_t rasterised = renderer_->TextRasterisations();
    for (int frame = 0; frame < 5; ++frame) {
        Step();
        Draw();
    }
    EXPECT_EQ(renderer_->TextRasterisations(), rasterised);
    // Only the last word differs, so the first of the two wrapped lines keeps its text and its
    // raster can be used again.
    label->text = "<b>Hello</b> world, how are they";
    for (int frame = 0; frame < 3; ++frame) {
        Step();
        Draw();
    }
    // Only the line that changed is rasterised again, and only once; the other label is left alone.
    EXPECT_EQ(renderer_->TextRasterisations(), rasterised + 1);
}

// A vector picture that is wider than tall: blue, with a red right half.
std::shared_ptr<Engine::Picture> VectorPicture() {
    // The halves meet at x = 50, so a sample from each side shows both that the picture was drawn
    // and how it was stretched.
    const std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50">)"
        R"(<rect width="100" height="50" fill="#0000ff"/><rect x="50" width="50" height="50" )"
        R"(fill="#ff0000"/></svg>)";
    auto decoded = Engine::SdlPictureDecoder().Open(svg, "halves.svg");
    EXPECT_TRUE(decoded) << (decoded ? "" : decoded.ErrorMessage());
    // Each call makes a separate picture, though the bytes and the name are the same. The cache
    // tests rely on this: their pictures each need a texture of their own.
    auto picture = std::make_shared<Engine::Picture>(std::move(decoded).Value());
    picture->name = "halves";
    return picture;
}

TEST_F(OffscreenRendererTest, VectorPicturesFillTheirShapeAndAreRasterisedOncePerShape) {
    auto halves = VectorPicture();
    Engine::Object* wide = nullptr;
    Build("Shapes", [&](Engine::Scene& scene) {
        // A tall rectangle at the left (x 100..300, y 560..1360) and a wide one at the right (x 500..1000).
        Engine::Object& tall = scene.CreateObject("Tall");
        tall.Rect().sizeDelta = {200, 800};
        tall.Rect().anchoredPosition = {-340, 0};
        tall.AddComponent<Engine::Image>().sprite = halves;
        wide = &scene.CreateObject("Wide");
        wide->Rect().sizeDelta = {500, 250};
        wide->Rect().anchoredPosition = {210, 0};
        wide->AddComponent<Engine::Image>().sprite = halves;
    });
    for (int frame = 0; frame < 3; ++frame) {
        Draw();
    }
    // Both images share one picture, so the count follows the shapes drawn: 20 x 80 pixels and 50
    // x 25. Three frames without reuse would have made it 6.
    EXPECT_EQ(renderer_->PictureRasterisations(), 2) << "one texture for each shape, kept across frames";
    // Stretched, not letterboxed: the tall one is blue then red across its width, from top to bottom.
    for (float y : {600.0f, 960.0f, 1320.0f}) {
        // Kept in proportion, the 2:1 picture would be only 100 units high in the 200-wide
        // rectangle, y 910..1010, and the samples at 600 and 1320 would find nothing.
        SCOPED_TRACE("y " + std::to_string(y));
        EXPECT_EQ(At(140, y).b, 255);
        EXPECT_EQ(At(260, y).r, 255);
    }
    EXPECT_EQ(At(400, 960).r + At(400, 960).b, 0);  // between the two: nothing drawn

    wide->Rect().sizeDelta = {550, 275};  // a little larger, the same shape: the texture serves
    Draw();
    EXPECT_EQ(renderer_->PictureRasterisations(), 2);
    // Only the wide image has changed, so the count rises by one. This rectangle runs past the
    // canvas edge and over the tall one, so from here on only counts are checked, not pixels.
    wide->Rect().sizeDelta = {1000, 500};  // twice as large: rasterised again, sharp
    Draw();
    EXPECT_EQ(renderer_->PictureRasterisations(), 3);
}

TEST_F(OffscreenRendererTest, WritesAReadablePng) {
    Engine::Image* background = nullptr;
    Build("Png", [&](Engine::Scene& scene) {
        background = &scene.CreateObject("Background").AddComponent<Engine::Image>();
        background->color = {1, 0, 0, 1};
    });
    Draw();
    auto file = dataFolder_.Path() / "shot.png";
    // ASSERT, since the rest of the test reads this file back.
    ASSERT_TRUE(renderer_->SavePng(file));
    EXPECT_GT(std::filesystem::file_size(file), 50u);
    // A missing folder is reported as a failure, not created.
    EXPECT_FALSE(renderer_->SavePng(dataFolder_.Path() / "missing" / "shot.png"));

    // Opened as the catalogue opens a file: its size and bytes, and no pixels until it is drawn.
    auto opened = Engine::SdlPictureDecoder().Open(Testing::ReadWholeFile(file.string()), "shot.png");
    ASSERT_TRUE(opened);
    auto shot = std::make_shared<Engine::Picture>(std::move(opened).Value());
    EXPECT_EQ(shot->width, width);
    EXPECT_TRUE(shot->pixels.empty());
    // With the background off, red at the centre can come only from the saved picture, now decoded
    // for drawing; the sample at x 100, outside the 340..740 rectangle, confirms that the
    // background is gone.
    background->enabled = false;
    Build("Shot", [&](Engine::Scene& scene) {
        Engine::Object& object = scene.CreateObject("Shown");
        object.Rect().sizeDelta = {400, 400};
        object.AddComponent<Engine::Image>().sprite = shot;
    });
    Draw();
    EXPECT_EQ(At(540, 960).r, 255);
    EXPECT_EQ(At(100, 960).r, 0);
}

}  // namespace

// The picture cache, seen through the renderer: a 400 x 200 image is 40 x 20 pixels, 3,200 bytes a texture.
constexpr std::size_t textureBytes = 40 * 20 * 4;

// Counts and bytes here are those of the renderer made by `BuildWithBudget`, which each test must
// call before `Show`, as it also sets `image_` and `beside_`.
class PictureCacheTest : public OffscreenRendererTest {
protected:
    // One 400 x 200 image in the middle of the screen, showing whatever picture `Show` gives it.
    void BuildWithBudget(std::size_t budget) {
        auto created = Engine::OffscreenRenderer::Create(width, height, budget);
        ASSERT_TRUE(created);
        // Replaces the renderer the base fixture made, so the cache starts empty and the counts at
        // zero.
        renderer_ = std::move(created).Value();
        Build("Cached", [&](Engine::Scene& scene) {
            Engine::Object& object = scene.CreateObject("Shown");
            object.Rect().sizeDelta = {400, 200};  // x 340..740, y 860..1060
            image_ = &object.AddComponent<Engine::Image>();
            Engine::Object& other = scene.CreateObject("Beside");
            other.Rect().sizeDelta = {400, 200};
            other.Rect().anchoredPosition = {0, 400};  // y 1260..1460
            beside_ = &other.AddComponent<Engine::Image>();
            // Off by default, so that `Show` draws a single picture unless a test turns this one
            // on.
            beside_->enabled = false;
        });
    }

    // Draws `picture` alone and says how many rasterisations it took.
    std::int64_t Show(const std::shared_ptr<Engine::Picture>& picture) {
        // Assigning also drops the image's hold on the picture before it, which ends that picture
        // if nobody else keeps it.
        image_->sprite = picture;
        std::int64_t before = renderer_->PictureRasterisations();
        Draw();
        return renderer_->PictureRasterisations() - before;
    }

    // The whole frame, one packed RGBA value a pixel.
    std::vector<std::uint32_t> Frame() const {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                Pixel pixel = renderer_->PixelAt(x, y);
                // Red goes into the highest byte and alpha into the lowest, so comparing two
                // frames compares every channel of every pixel.
                pixels.push_back(static_cast<std::uint32_t>(pixel.r) << 24 |
                                 static_cast<std::uint32_t>(pixel.g) << 16 |
                                 static_cast<std::uint32_t>(pixel.b) << 8 | pixel.a);
            }
        }
        return pixels;
    }

    Engine::Image* image_ = nullptr;
    Engine::Image* beside_ = nullptr;
};

TEST_F(PictureCacheTest, StaysWithinItsBudgetGivingBackTheLeastRecentlyDrawnFirst) {
    BuildWithBudget(2 * textureBytes);
    auto a = VectorPicture();
    auto b = VectorPicture();
    auto c = VectorPicture();
    // Checks the budget after each draw, not just at the end, so going over it for a single step
    // is caught too.
    auto ShowWithin = [this](const std::shared_ptr<Engine::Picture>& picture) {
        std::int64_t rasterised = Show(picture);
        EXPECT_LE(renderer_->Pictures().Bytes(), renderer_->Pictures().Budget());
        return rasterised;
    };
    EXPECT_EQ(ShowWithin(a), 1);
    EXPECT_EQ(ShowWithin(b), 1);
    const std::vector<std::uint32_t> firstDrawn = Frame();
    // This draw makes a more recent than b, though a was rasterised first. Giving back by age of
    // the texture instead would drop a for c, and the next `ShowWithin(a)` would return 1.
    EXPECT_EQ(ShowWithin(a), 0) << "both fit";
    EXPECT_EQ(ShowWithin(c), 1) << "b, drawn longest ago, makes room";
    EXPECT_EQ(ShowWithin(a), 0);
    EXPECT_EQ(ShowWithin(b), 1) << "b is rasterised again";
    EXPECT_EQ(Frame(), firstDrawn) << "and drawn as it was";
    EXPECT_EQ(At(360, 960).b, 255) << "blue left half";
    EXPECT_EQ(At(720, 960).r, 255) << "red right half";
    EXPECT_EQ(ShowWithin(a), 0) << "c went for b";
    EXPECT_EQ(ShowWithin(c), 1);
    EXPECT_EQ(renderer_->Pictures().Bytes(), 2 * textureBytes);
}

TEST_F(PictureCacheTest, WhatIsOnScreenIsKeptOverBudgetAndGivenBackOnceItLeaves) {
    BuildWithBudget(16);  // smaller than any picture
    auto a = VectorPicture();
    auto b = VectorPicture();
    beside_->enabled = true;
    beside_->sprite = b;
    EXPECT_EQ(Show(a), 2) << "each picture alone is over budget, and both are drawn";
    EXPECT_EQ(At(360, 960).b, 255);
    EXPECT_EQ(At(720, 1360).r, 255);
    for (int frame = 0; frame < 3; ++frame) {
        Draw();
    }
    EXPECT_EQ(renderer_->PictureRasterisations(), 2) << "nothing on screen is given back";
    EXPECT_EQ(renderer_->Pictures().Bytes(), 2 * textureBytes);
    // The test still holds b, so its texture goes because of the budget and not because the
    // picture ended. The texture of a stays, at 3,200 bytes against a budget of 16, since it is
    // still drawn.
    beside_->enabled = false;
    Draw();
    EXPECT_EQ(renderer_->Pictures().Bytes(), textureBytes) << "b left the screen, so its texture went";
    EXPECT_EQ(renderer_->PictureRasterisations(), 2);
}

TEST_F(PictureCacheTest, APictureThatGoesTakesItsTexturesWithIt) {
    BuildWithBudget(Engine::PictureCache::defaultBudget);
    // As an animation shows a new picture for each frame and lets the last one go.
    for (int frame = 0; frame < 5; ++frame) {
        // The temporary leaves the image as the sole owner, and the next pass replaces it, so four
        // of the five pictures are gone after the loop. Keeping all their textures would take
        // 16,000 bytes.
        Show(VectorPicture());
    }
    Draw();
    EXPECT_EQ(renderer_->Pictures().Bytes(), textureBytes);
}
