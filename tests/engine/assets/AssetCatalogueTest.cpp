/*
 * Opens an AssetCatalogue on a temporary content folder and checks which error code each kind of
 * failure gives. The fixture writes catalogue.json and its files, and the tests start loads that
 * finish when the JobQueue is pumped, which Finished does for them. Open must succeed before
 * anything is loaded; the second test covers the ways it fails.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/AssetCatalogue.h"
#include "engine/base/JobQueue.h"
#include "tests/support/MovingSquareAnimation.h"
#include "tests/support/OnePixelDecoder.h"
#include "tests/support/TempDirectory.h"

namespace Engine {
namespace {

// The stream is a temporary, so the file is closed and complete when this returns.
void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A content folder with one good entry of each kind, one whose file is missing, one broken picture and one
// broken animation.
class AssetCatalogueTest : public testing::Test {
protected:
    AssetCatalogueTest() {
        WriteText(folder.Path() / "catalogue.json",
                  R"({"text": {"story": "story.json", "lost": "lost.json", "shelf": "shelf"},
                      "pictures": {"hero": {"file": "hero.png", "labels": ["people"]},
                                   "gone": "gone.png", "broken": "broken.png"},
                      "animations": {"square": "square.json", "missing": "missing.json",
                                     "scribble": "scribble.json"}})");
        WriteText(folder.Path() / "square.json", Testing::MovingSquareAnimation());
        WriteText(folder.Path() / "scribble.json", R"({"layers": "none"})");
        WriteText(folder.Path() / "story.json", "{}");
        // Listed as a text asset in the catalogue but really a folder, to get the error for that
        // mix-up.
        std::filesystem::create_directory(folder.Path() / "shelf");
        WriteText(folder.Path() / "hero.png", "pixels");
        WriteText(folder.Path() / "broken.png", "broken");
        // The .png files hold plain words, so a real decoder would refuse them; this one accepts
        // "pixels" and fails on "broken".
        catalogue.SetPictureDecoder(std::make_shared<Testing::OnePixelDecoder>());
    }

    // One Pump must be enough to finish the load. The result is handed back by reference, so a
    // caller that keeps it has to keep the load as well.
    template <class Load>
    const auto& Finished(const Load& load) {
        jobs.Pump();
        EXPECT_TRUE(load.IsDone());
        return load.Get();
    }

    Testing::TempDirectory folder;
    // Declared before catalogue, which is built with it and is therefore destroyed first.
    JobQueue jobs{0};
    AssetCatalogue catalogue{jobs};
};

// Absent means nobody listed the key; a listed file that fails is the content folder's fault.
TEST_F(AssetCatalogueTest, FailedLoadsTellAnUnknownKeyFromABadFile) {
    // Opening works although some listed files are missing or broken: they are found out when they
    // are loaded.
    ASSERT_TRUE(catalogue.Open(folder.Path()));
    struct Case {
        const char* what;
        std::function<Result<void>()> load;
        ErrorCode code;
    };
    // Loads have different result types, so the failure is moved into a Result<void> that one
    // table can hold. A load that wrongly succeeds comes back as success and trips the
    // ASSERT_FALSE below.
    auto failureOf = [&](const auto& load) -> Result<void> {
        const auto& result = Finished(load);
        if (result) {
            return {};
        }
        return result.Failure();
    };
    const Case cases[] = {
        {"unknown text", [&] { return failureOf(catalogue.LoadText("nowhere")); }, ErrorCode::Absent},
        {"text whose file is missing", [&] { return failureOf(catalogue.LoadText("lost")); },
         ErrorCode::Unreadable},
        {"unknown picture", [&] { return failureOf(catalogue.LoadPicture("nobody")); }, ErrorCode::Absent},
        {"picture whose file is missing", [&] { return failureOf(catalogue.LoadPicture("gone")); },
         ErrorCode::Unreadable},
        {"picture that does not decode", [&] { return failureOf(catalogue.LoadPicture("broken")); },
         ErrorCode::Corrupt},
        {"label nobody carries", [&] { return failureOf(catalogue.LoadPicturesWithLabel("animals")); },
         ErrorCode::Absent},
        {"unknown animation", [&] { return failureOf(catalogue.LoadVectorAnimation("nothing")); },
         ErrorCode::Absent},
        {"animation whose file is missing",
         [&] { return failureOf(catalogue.LoadVectorAnimation("missing")); }, ErrorCode::Unreadable},
        {"animation that does not parse",
         [&] { return failureOf(catalogue.LoadVectorAnimation("scribble")); }, ErrorCode::Corrupt},
    };
    for (const Case& each : cases) {
        Result<void> result = each.load();
        ASSERT_FALSE(result) << each.what;
        EXPECT_EQ(result.Code(), each.code) << each.what << ": " << result.ErrorMessage();
    }
    // A folder reads as no text at all; it is said to be a folder.
    auto shelfLoad = catalogue.LoadText("shelf");
    // shelfLoad is a named variable because this reference is used in later statements. Where
    // Finished is called on a temporary, the result is used up within the same statement.
    const auto& shelf = Finished(shelfLoad);
    ASSERT_FALSE(shelf);
    EXPECT_EQ(shelf.Code(), ErrorCode::Unreadable);
    EXPECT_EQ(shelf.ErrorMessage(), "The text asset \"shelf\": \"" + (folder.Path() / "shelf").string() +
                                        "\" is a folder, not a file");
    // Good entries still load after the failures, so one bad asset doesn't spoil the catalogue.
    EXPECT_TRUE(Finished(catalogue.LoadText("story")));
    EXPECT_TRUE(Finished(catalogue.LoadPicturesWithLabel("people")));
    auto squareLoad = catalogue.LoadVectorAnimation("square");
    const auto& square = Finished(squareLoad);
    ASSERT_TRUE(square) << square.ErrorMessage();
    // 30 frames over 1.0 second.
    EXPECT_EQ(square.Value()->FrameCount(), 30);
    EXPECT_DOUBLE_EQ(square.Value()->Duration(), 1.0);
}

TEST_F(AssetCatalogueTest, CatalogueThatIsMissingOrMalformedFailsToOpen) {
    struct Case {
        const char* what;
        const char* catalogue;  // null: no catalogue.json at all
        ErrorCode code;
    };
    const Case cases[] = {
        {"missing", nullptr, ErrorCode::Absent},
        {"not JSON", "{\"text\": ", ErrorCode::Corrupt},
        {"entry without a file", R"({"text": {"story": 3}})", ErrorCode::Corrupt},
        {"file outside the folder", R"({"pictures": {"hero": "../hero.png"}})", ErrorCode::Corrupt},
    };
    for (const Case& each : cases) {
        // A fresh folder for each case, so no catalogue.json is left from the one before. The
        // catalogue object is shared, so Open is also tried again after a failure.
        Testing::TempDirectory content;
        if (each.catalogue != nullptr) {
            WriteText(content.Path() / "catalogue.json", each.catalogue);
        }
        Result<void> opened = catalogue.Open(content.Path());
        ASSERT_FALSE(opened) << each.what;
        EXPECT_EQ(opened.Code(), each.code) << each.what << ": " << opened.ErrorMessage();
    }
}

}  // namespace
}  // namespace Engine
