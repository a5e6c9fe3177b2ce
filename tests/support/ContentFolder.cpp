/*
 * Text and MissingText only fill two maps, and nothing reaches the disk until Write turns them
 * into files and a catalogue. Each of the two erases the key from the other's map, so a key is
 * either present or missing and the last call wins.
 */
#include "tests/support/ContentFolder.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace Testing {
namespace {

void WriteFile(const std::filesystem::path& path, const std::string& contents) {
    // A key may hold slashes: "a/b" becomes text/a/b.json, and its folder is made here.
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the contents have left its
    // buffer on return.
    std::ofstream(path, std::ios::binary) << contents;
}

}  // namespace

ContentFolder& ContentFolder::Text(const std::string& key, const std::string& contents) {
    missing_.erase(key);
    texts_[key] = contents;
    return *this;
}

ContentFolder& ContentFolder::MissingText(const std::string& key) {
    texts_.erase(key);
    missing_[key] = "text/" + key + ".missing";
    return *this;
}

const std::filesystem::path& ContentFolder::Write() {
    const std::filesystem::path shipped = std::filesystem::path(NARRATIVE_SOURCE_DIR) / "assets";
    nlohmann::ordered_json catalogue;
    std::ifstream(shipped / "catalogue.json") >> catalogue;
    nlohmann::ordered_json texts = nlohmann::ordered_json::object();
    for (const auto& [key, contents] : texts_) {
        std::string file = "text/" + key + ".json";
        WriteFile(folder_.Path() / file, contents);
        texts[key] = file;
    }
    for (const auto& [key, file] : missing_) {
        texts[key] = file;
    }
    // Replaces the shipped text section as a whole, so only the keys given to this object are
    // listed; the other sections stay.
    catalogue["text"] = std::move(texts);
    WriteFile(folder_.Path() / "catalogue.json", catalogue.dump(2));
    // The shipped pictures as they are: nothing is copied.
    std::error_code exists;
    // A second Write finds the link in place; creating it again would throw.
    if (!std::filesystem::exists(folder_.Path() / "pictures", exists)) {
        std::filesystem::create_directory_symlink(shipped / "pictures", folder_.Path() / "pictures");
    }
    return folder_.Path();
}

}  // namespace Testing
