/*
 * Reads a story document, parses it into levels, builds a graph from them and writes that graph as
 * SVG or DOT text. Each step that fails puts its message on the error stream and ends with 2.
 */
#include "app/MapCommand.h"

#include <ostream>
#include <string>

#include "engine/save/RealFileSystem.h"
#include "game/story/ParserJSONToLevel.h"
#include "game/story/StoryGraph.h"
#include "game/story/StoryMapText.h"

namespace App {

int Map(const MapOptions& options, std::ostream& errors) {
    const std::string extension = options.out.extension().string();
    // Checked before anything is read. The comparison is case-sensitive, so "map.SVG" is refused,
    // and past this point "not .svg" can only mean ".dot".
    if (extension != ".svg" && extension != ".dot") {
        errors << options.out.string() << ": the map is written as .svg or .dot\n";
        return 2;
    }
    Engine::RealFileSystem files;
    const Engine::Result<std::string> text = files.ReadFile(options.story.string());
    if (!text) {
        errors << text.ErrorMessage() << '\n';
        return 2;
    }
    const auto story = Game::ParserJSONToLevel::ParseJSONToLevel(text.Value(), options.story.string());
    if (!story) {
        errors << story.ErrorMessage() << '\n';
        return 2;
    }
    const Game::StoryGraph graph(story.Value());
    const std::string map =
        extension == ".svg" ? Game::StoryMapText::Svg(graph) : Game::StoryMapText::Dot(graph);
    if (auto written = files.WriteFileAtomic(options.out.string(), map); !written) {
        errors << written.ErrorMessage() << '\n';
        return 2;
    }
    return 0;
}

}  // namespace App
