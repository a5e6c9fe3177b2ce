/*
 * Checks the two text drawings of a story, Dot and Svg. Each test parses JSON text, builds a
 * StoryGraph from the result and renders it. The Dot text of a small story is compared character
 * by character; the Svg text is only held to be well-formed and to title each passage, so its
 * layout may change without touching the tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/story/ParserJSONToLevel.h"
#include "game/story/StoryGraph.h"
#include "game/story/StoryMapText.h"
#include "tests/support/StoryGenerator.h"

namespace {

Game::ParsedStory Parse(const std::string& text) {
    auto parsed = Game::ParserJSONToLevel::ParseJSONToLevel(text, "map");
    EXPECT_TRUE(parsed.Ok()) << parsed.ErrorMessage();
    return std::move(parsed).Value();
}

const char* const smallStory = R"({"passages": [
    {"name": "Start", "links": [{"name": "Buy \"best\"", "link": "Shop"}, {"name": "Lost", "link": "Nowhere"}]},
    {"name": "Shop", "money": -50000, "diamonds": "-2", "links": [{"name": "Leave", "link": "end"}],
     "if": [{"conditions": [{"you": "girl"}], "links": [{"name": "Sneak", "link": "Secret"}]}]},
    {"name": "Secret", "money": 1500, "links": [{"name": "Out", "link": "end"}]},
    {"name": "end"}]})";

// A passage's cost appears on the choices leading into it: -50000 on "Shop" becomes -$50K on the
// edge from "Start", and 1500 on "Secret" is rounded to +$2K. The choice to "Nowhere" gets neither
// node nor edge, and the one from an "if" block is dashed.
TEST(StoryMapTextTest, DotHasEveryPassageAndChoiceWithItsCost) {
    const Game::ParsedStory story = Parse(smallStory);
    EXPECT_EQ(Game::StoryMapText::Dot(Game::StoryGraph(story)),
              "digraph story {\n"
              "  rankdir=LR;\n"
              "  node [shape=box, style=rounded];\n"
              "  \"Start\" [style=\"rounded,filled\", fillcolor=\"#d4f5d4\"];\n"
              "  \"Shop\";\n"
              "  \"Secret\";\n"
              "  \"end\" [style=\"rounded,filled\", fillcolor=\"#ffe9a8\", peripheries=2];\n"
              "  \"Start\" -> \"Shop\" [label=\"Buy \\\"best\\\"\\n-$50K, -2 diamonds\"];\n"
              "  \"Shop\" -> \"end\" [label=\"Leave\"];\n"
              "  \"Shop\" -> \"Secret\" [label=\"Sneak\\n+$2K\", style=dashed];\n"
              "  \"Secret\" -> \"end\" [label=\"Out\"];\n"
              "}\n");
}

// Tags open and close in order, and text holds no bare "<" or "&"; returns what is wrong, or nothing.
std::string XmlFault(const std::string& xml) {
    std::vector<std::string> open;
    for (std::size_t at = 0; at < xml.size(); ++at) {
        if (xml[at] == '&') {
            const std::size_t end = xml.find(';', at);
            // An entity must reach its semicolon before a space, "<" or "&": "&amp;" passes, "a &
            // b;" is reported at 2. With no such character the search gives npos, which is never
            // below end.
            if (end == std::string::npos || xml.find_first_of(" <&", at + 1) < end) {
                return "a bare & at " + std::to_string(at);
            }
            continue;
        }
        if (xml[at] != '<') {
            continue;
        }
        const std::size_t end = xml.find('>', at);
        if (end == std::string::npos) {
            return "an unclosed tag at " + std::to_string(at);
        }
        const std::string tag = xml.substr(at + 1, end - at - 1);
        // Moves to the closing bracket, so attribute text is not scanned.
        at = end;
        if (tag.front() == '?') {
            continue;
        }
        // The comparison counts as 1 for a closing tag and skips its slash: "/g" gives "g",
        // "rect/" gives "rect".
        const std::string name =
            tag.substr(tag.front() == '/', tag.find_first_of(" />", 1) - (tag.front() == '/'));
        if (tag.front() == '/') {
            if (open.empty() || open.back() != name) {
                return "</" + name + "> closes " + (open.empty() ? std::string("nothing") : open.back());
            }
            open.pop_back();
        } else if (tag.back() != '/') {
            open.push_back(name);
        }
    }
    return open.empty() ? std::string() : "<" + open.back() + "> is never closed";
}

TEST(StoryMapTextTest, SvgIsWellFormedAndNamesEveryPassage) {
    for (const std::string& text : {std::string(smallStory), Testing::StoryGenerator::Generate(300)}) {
        const Game::ParsedStory story = Parse(text);
        const std::string svg = Game::StoryMapText::Svg(Game::StoryGraph(story));
        EXPECT_EQ(XmlFault(svg), "");
        // The closing tag and its newline are 7 characters, so this requires them at the very end.
        EXPECT_EQ(svg.rfind("</svg>\n"), svg.size() - 7);
        for (const auto& [name, passage] : story.levels) {
            // The name is searched for as written, so the stories used here need names that XML
            // does not escape.
            EXPECT_NE(svg.find("<title>" + name + "</title>"), std::string::npos) << name;
        }
    }
}

}  // namespace
