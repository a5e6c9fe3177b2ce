/*
 * Writes small settings files to a temporary folder and checks how Settings loads them, what its
 * error messages say, and how the picture cache size is read from text.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/Settings.h"
#include "tests/support/TempDirectory.h"

namespace Engine {
namespace {

TEST(SettingsTest, MissingFileGivesEmptySettingsAndAMalformedOneIsCorrupt) {
    Testing::TempDirectory folder;
    auto missing = Settings::Load(folder.Path() / "settings.json");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing.Value().Get("remoteConfigUrl"), "");

    // Cut-off JSON, an array at the top, and a nested object where a plain value belongs.
    const char* malformed[] = {"{\"remoteConfigUrl\": ", "[\"a\"]", R"({"analytics": {"key": "x"}})"};
    for (const char* text : malformed) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // Load reads it.
        std::ofstream(folder.Path() / "settings.json", std::ios::binary) << text;
        auto loaded = Settings::Load(folder.Path() / "settings.json");
        ASSERT_FALSE(loaded) << text;
        EXPECT_EQ(loaded.Code(), ErrorCode::Corrupt) << text;
        // rfind from position 0 tests that the message begins with the path.
        EXPECT_EQ(loaded.ErrorMessage().rfind((folder.Path() / "settings.json").string() + ":", 0), 0u)
            << loaded.ErrorMessage();
    }
}

TEST(SettingsTest, AMalformedFileIsReportedWithoutTheTextItHolds) {
    Testing::TempDirectory folder;
    const std::string key = "5f2b9c0e7a41d3863e0b9f1c2a7d4e68";
    for (const std::string& text :
         {R"({"analytics_api_key": ")" + key + "\n}", R"({"analytics_api_key": ")" + key + R"(\q"})",
          R"({"analytics_api_key": )" + key + "}"}) {
        std::ofstream(folder.Path() / "settings.json", std::ios::binary) << text;
        auto loaded = Settings::Load(folder.Path() / "settings.json");
        ASSERT_FALSE(loaded) << text;
        // Leaving out the first four characters also catches a message that quotes the key from
        // partway in.
        EXPECT_EQ(loaded.ErrorMessage().find(key.substr(4)), std::string::npos) << loaded.ErrorMessage();
        EXPECT_NE(loaded.ErrorMessage().find("line 1, column"), std::string::npos) << loaded.ErrorMessage();
    }
}

TEST(SettingsTest, PictureCacheBudgetIsWholeMegabytesOrTheDefault) {
    // A megabyte is 1 << 20 bytes; zero, negative, fractional and non-numeric texts fall back to
    // 48.
    const std::pair<const char*, std::size_t> cases[] = {
        {"", std::size_t{48} << 20},     {"1", std::size_t{1} << 20},   {"200", std::size_t{200} << 20},
        {"0", std::size_t{48} << 20},    {"-5", std::size_t{48} << 20}, {"1.5", std::size_t{48} << 20},
        {"lots", std::size_t{48} << 20},
    };
    for (const auto& [text, bytes] : cases) {
        Settings settings;
        // Empty text stands for a setting that was not set at all.
        if (*text != '\0') {
            settings.Set(std::string(Settings::pictureCacheSetting), text);
        }
        EXPECT_EQ(settings.PictureCacheBytes(), bytes) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace Engine
