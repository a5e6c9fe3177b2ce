#include "tests/support/ContentFolder.h"

#include <fstream>

namespace Testing {
namespace {

void WriteFile(const std::filesystem::path& path, const std::string& contents) {
    std::filesystem::create_directories(path.parent_path());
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
    std::string catalogue = "{\n  \"text\": {";
    const char* separator = "\n";
    for (const auto& [key, contents] : texts_) {
        std::string file = "text/" + key + ".json";
        WriteFile(folder_.Path() / file, contents);
        catalogue += separator + std::string("    \"") + key + "\": \"" + file + "\"";
        separator = ",\n";
    }
    for (const auto& [key, file] : missing_) {
        catalogue += separator + std::string("    \"") + key + "\": \"" + file + "\"";
        separator = ",\n";
    }
    catalogue += "\n  },\n  \"pictures\": {\n";
    const std::filesystem::path shipped = std::filesystem::path(NARRATIVE_SOURCE_DIR) / "assets";
    separator = "";
    for (const char* name : {"background", "bar_frame", "bar_fill"}) {
        std::string file = std::string("pictures/boot/") + name + ".svg";
        std::filesystem::create_directories((folder_.Path() / file).parent_path());
        std::filesystem::copy_file(shipped / file, folder_.Path() / file,
                                   std::filesystem::copy_options::overwrite_existing);
        catalogue += separator + std::string("    \"boot_") + name + "\": \"" + file + "\"";
        separator = ",\n";
    }
    catalogue += "\n  }\n}\n";
    WriteFile(folder_.Path() / "catalogue.json", catalogue);
    return folder_.Path();
}

}  // namespace Testing
