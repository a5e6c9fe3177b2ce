/*
 * Keeps the source tree's includes pointing down a fixed order: app over game over engine, and
 * inside engine from higher modules to lower ones. PlaceOf turns a path into its layer and module;
 * Fault compares the places of the including file and the included path, and returns a message or
 * nothing. Fault opens no files and takes the ladder as an argument, so one test feeds it sample
 * lines with a ladder of three made-up modules. The other takes the ladder from the build's
 * definition and feeds Fault the lines of the regular files under the three folders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The engine's modules lowest first, as engine/CMakeLists.txt lists them for the build.
std::vector<std::string> Ladder() {
    // The definition is one string that is split at white space, so a module's position in the
    // vector is its height.
    std::istringstream listed(NARRATIVE_ENGINE_MODULES);
    return {std::istream_iterator<std::string>(listed), std::istream_iterator<std::string>()};
}

// Where a path of the source tree belongs: "engine/<module>", "game" or "app"; nothing for anything else.
struct Place {
    std::string layer;   // engine, game or app
    std::string module;  // the engine folder; empty outside engine/
};

// Works on the text alone, with forward slashes: "engine/base/detail/Map.h" has slashes at 6 and
// 11, which gives module "base", and deeper folders count towards that module. A file directly in
// engine/ has no second slash and so no place.
std::optional<Place> PlaceOf(const std::string& path) {
    std::size_t slash = path.find('/');
    if (slash == std::string::npos) {
        return std::nullopt;
    }
    std::string layer = path.substr(0, slash);
    if (layer == "game" || layer == "app") {
        return Place{layer, {}};
    }
    std::size_t next = path.find('/', slash + 1);
    if (layer != "engine" || next == std::string::npos) {
        return std::nullopt;
    }
    return Place{layer, path.substr(slash + 1, next - slash - 1)};
}

// What is wrong with `includeLine` in `file` (both relative to the source tree), or nothing. An engine module
// may include itself and the modules below it; engine/ never includes game/ or app/, and game/ never app/.
std::optional<std::string> Fault(const std::vector<std::string>& ladder, const std::string& file,
                                 const std::string& includeLine) {
    // The pattern is anchored at the line's start, so an include behind "//" does not match, and
    // neither does one in angle brackets. Static, because the regex would otherwise be compiled
    // again for each line of the tree.
    static const std::regex quoted(R"(^\s*#\s*include\s*"([^"]*)\")");
    std::smatch match;
    if (!std::regex_search(includeLine, match, quoted)) {
        return std::nullopt;
    }
    // Index in the ladder, 0 for the lowest module, or nothing for a name that is not listed.
    auto rank = [&](const std::string& module) -> std::optional<std::size_t> {
        auto found = std::find(ladder.begin(), ladder.end(), module);
        if (found == ladder.end()) {
            return std::nullopt;
        }
        return static_cast<std::size_t>(found - ladder.begin());
    };
    std::string where = file + ": " + includeLine;
    std::optional<Place> from = PlaceOf(file);
    std::optional<Place> to = PlaceOf(match[1].str());
    // A quoted include must be written from the source root: "Button.h" has no slash and is a
    // fault even when it sits beside the including file.
    if (!to) {
        return where + " (not a path from the source tree's engine/, game/ or app/)";
    }
    if (to->layer == "engine" && !rank(to->module)) {
        return where + " (engine/" + to->module + "/ is not a module of the engine)";
    }
    // Together with the check above, this ensures that an engine place on either side has a rank
    // before the ranks are compared below.
    if (!from || (from->layer == "engine" && !rank(from->module))) {
        return where + " (the file is in no module of the engine)";
    }
    if (from->layer == "engine" && to->layer != "engine") {
        return where + " (engine/ includes " + to->layer + "/)";
    }
    if (from->layer == "game" && to->layer == "app") {
        return where + " (game/ includes app/)";
    }
    // Both sides are in engine/ here, as the earlier returns took the other pairs, so both ranks
    // can be dereferenced. Equal ranks pass, which lets a module include itself.
    if (from->layer == "engine" && *rank(to->module) > *rank(from->module)) {
        return where + " (" + from->module + " is below " + to->module + ")";
    }
    return std::nullopt;
}

TEST(ModuleLadderTest, NamesTheFileAndIncludeOfEveryEdgeThatPointsUp) {
    const std::vector<std::string> ladder = {"base", "core", "ui"};
    struct Case {
        std::string file;
        std::string line;
        std::optional<std::string> fault;
    };
    // With this ladder base is 0, core 1 and ui 2, so core including ui compares 2 > 1 and is a
    // fault. The expected messages repeat the include line as written, leading spaces included.
    const Case cases[] = {
        {"engine/ui/Button.cpp", R"(#include "engine/ui/Button.h")", std::nullopt},
        {"engine/ui/Button.cpp", R"(#include "engine/base/Log.h")", std::nullopt},
        {"engine/ui/Button.cpp", "#include <SDL.h>", std::nullopt},
        {"engine/ui/Button.cpp", R"(// #include "game/story/Cell.h")", std::nullopt},
        {"game/story/Cell.cpp", R"(#include "engine/ui/Button.h")", std::nullopt},
        {"app/main.cpp", R"(#include "game/story/Cell.h")", std::nullopt},
        {"engine/core/Object.cpp", R"(#include "engine/ui/Button.h")",
         R"(engine/core/Object.cpp: #include "engine/ui/Button.h" (core is below ui))"},
        {"engine/base/detail/Map.h", R"(  #  include "engine/core/Object.h")",
         R"(engine/base/detail/Map.h:   #  include "engine/core/Object.h" (base is below core))"},
        {"engine/base/Log.cpp", R"(#include "game/story/Cell.h")",
         R"(engine/base/Log.cpp: #include "game/story/Cell.h" (engine/ includes game/))"},
        {"engine/ui/Button.cpp", R"(#include "app/GameSession.h")",
         R"(engine/ui/Button.cpp: #include "app/GameSession.h" (engine/ includes app/))"},
        {"game/story/Cell.cpp", R"(#include "app/GameSession.h")",
         R"(game/story/Cell.cpp: #include "app/GameSession.h" (game/ includes app/))"},
        {"engine/ui/Button.cpp", R"(#include "engine/widgets/Slider.h")",
         R"(engine/ui/Button.cpp: #include "engine/widgets/Slider.h" (engine/widgets/ is not a module of the engine))"},
        {"engine/widgets/Slider.cpp", R"(#include "engine/base/Log.h")",
         R"(engine/widgets/Slider.cpp: #include "engine/base/Log.h" (the file is in no module of the engine))"},
        {"engine/ui/Button.cpp", R"(#include "Button.h")",
         R"(engine/ui/Button.cpp: #include "Button.h" (not a path from the source tree's engine/, game/ or app/))"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(Fault(ladder, test.file, test.line), test.fault) << test.file << ": " << test.line;
    }
}

TEST(ModuleLadderTest, SourceTreeIncludesOnlyDownTheLadder) {
    const std::vector<std::string> ladder = Ladder();
    // With no modules, every engine include would be reported as an unknown module, which would
    // hide the real cause.
    ASSERT_FALSE(ladder.empty());
    const fs::path root(NARRATIVE_SOURCE_DIR);
    std::vector<std::string> faults;
    std::size_t files = 0;
    for (const char* layer : {"engine", "game", "app"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
            if (!entry.is_regular_file()) {
                continue;
            }
            ++files;
            // The generic form uses forward slashes on every platform, which PlaceOf relies on.
            std::string file = entry.path().lexically_relative(root).generic_string();
            std::ifstream source(entry.path());
            for (std::string line; std::getline(source, line);) {
                if (auto fault = Fault(ladder, file, line)) {
                    faults.push_back(*fault);
                }
            }
        }
    }
    // A walk that found hardly any files would have no faults either, so the count keeps an empty
    // result from passing.
    EXPECT_GT(files, 100u);
    std::string listed;
    for (const std::string& fault : faults) {
        listed += fault + "\n";
    }
    EXPECT_TRUE(faults.empty()) << listed;
}

}  // namespace
