/*
 * Turns a story graph into drawing text: DOT, whose layout is left to Graphviz, or a finished SVG
 * whose boxes StoryMapLayout has placed. Both forms walk the passages, mark the start and the
 * endings, skip a choice whose target is noPassage and price an arrow from the passage it leads
 * to. Story text passes through a quoting helper for its format before it is written. The SVG
 * draws arrows first and boxes after them, so a box covers a curve that runs behind it. Nothing is
 * kept between calls.
 */
#include "game/story/StoryMapText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/choices/StringExtensions.h"
#include "game/story/PassageRoles.h"
#include "game/story/StoryMapLayout.h"

namespace Game {
namespace {

// The two fills are shared by both formats, so a change here shows in the DOT and the SVG alike;
// the colours after them are used by the SVG alone.
constexpr const char* startFill = "#d4f5d4";
constexpr const char* endingFill = "#ffe9a8";
constexpr const char* unreachedColour = "#9a9a9a";
constexpr const char* choiceColour = "#555555";
constexpr const char* backColour = "#8a9ab8";  // choices that lead back to an earlier column
constexpr const char* costColour = "#a33b20";
// Room above the columns for the arcs of choices that lead back.
constexpr double arcRoom = 150;

// A quote or backslash gets a backslash before it, and a line feed becomes the two characters \n,
// which DOT shows as a line break in a label. Nodes and arrows must both name a passage through
// this function, or Graphviz would make a second node.
std::string DotQuoted(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        if (c == '\n') {
            quoted += "\\n";
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

// Works one character at a time, so the ampersand of an entity it has just written is not escaped
// again. Bytes of multi-byte UTF-8 characters match no case and pass unchanged.
std::string Xml(std::string_view text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// In layout units, before the SVG group's shift down by arcRoom.
struct Point {
    double x;
    double y;
};

}  // namespace

// An amount that is absent or zero adds no part, so callers can take an empty result to mean that
// the arrow needs no price.
std::string StoryMapText::Cost(const StoryGraph::Passage& target) {
    std::vector<std::string> parts;
    if (target.money && *target.money != 0) {
        const std::int64_t amount = *target.money;
        // The sign is written ahead of the dollar sign and the amount formatted without it: -50000
        // gives "-", then "$", then the text for 50000.
        parts.push_back(fmt::format("{}${}", amount < 0 ? "-" : "+",
                                    StringExtensions::ToMBT(static_cast<float>(std::llabs(amount)))));
    }
    if (target.diamonds && *target.diamonds != 0) {
        parts.push_back(fmt::format("{:+} diamonds", *target.diamonds));
    }
    return fmt::format("{}", fmt::join(parts, ", "));
}

std::string StoryMapText::Dot(const StoryGraph& graph) {
    std::string dot = "digraph story {\n  rankdir=LR;\n  node [shape=box, style=rounded];\n";
    for (const StoryGraph::Passage& passage : graph.Passages()) {
        std::vector<std::string> attributes;
        if (passage.name == startPassage) {
            // A node's own style replaces the default given at the top of the graph, so "rounded"
            // has to be repeated here. The start test comes first, so a start that is also an
            // ending gets the start's look.
            attributes.push_back(fmt::format("style=\"rounded,filled\", fillcolor=\"{}\"", startFill));
        } else if (passage.ending) {
            attributes.push_back(
                fmt::format("style=\"rounded,filled\", fillcolor=\"{}\", peripheries=2", endingFill));
        }
        dot += fmt::format("  {}{};\n", DotQuoted(passage.name),
                           attributes.empty() ? "" : fmt::format(" [{}]", fmt::join(attributes, ", ")));
    }
    for (const StoryGraph::Choice& choice : graph.Choices()) {
        // noPassage is no index, so this test must come before the target is looked up.
        if (choice.to == StoryGraph::noPassage) {
            continue;
        }
        const std::string cost = Cost(graph.Passages()[choice.to]);
        // The price goes on a second line of the label. The two are joined with a real line feed
        // before quoting; quoting first would leave a raw line feed in the DOT text.
        const std::string label =
            cost.empty() ? std::string(choice.label) : fmt::format("{}\n{}", choice.label, cost);
        dot += fmt::format("  {} -> {} [label={}{}];\n", DotQuoted(graph.Passages()[choice.from].name),
                           DotQuoted(graph.Passages()[choice.to].name), DotQuoted(label),
                           choice.block ? ", style=dashed" : "");
    }
    return dot + "}\n";
}

std::string StoryMapText::Svg(const StoryGraph& graph) {
    const StoryMapLayout layout(graph);
    const auto& boxes = layout.Boxes();
    constexpr double h = StoryMapLayout::boxHeight;
    // The picture is arcRoom taller than the layout and its group is shifted down by as much, so
    // arcs may rise to negative y without being cut off.
    std::string svg = fmt::format(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0:.0f}\" height=\"{1:.0f}\" viewBox=\"0 0 "
        "{0:.0f} "
        "{1:.0f}\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"12\">\n"
        "<rect x=\"0\" y=\"0\" width=\"{0:.0f}\" height=\"{1:.0f}\" fill=\"#ffffff\"/>\n"
        "<g transform=\"translate(0 {2:.0f})\">\n",
        layout.Width(), layout.Height() + arcRoom, arcRoom);

    for (const StoryGraph::Choice& choice : graph.Choices()) {
        if (choice.to == StoryGraph::noPassage) {
            continue;
        }
        const StoryMapLayout::Box& from = boxes[choice.from];
        const StoryMapLayout::Box& to = boxes[choice.to];
        const bool forward = to.column > from.column;
        Point s{};
        Point t{};
        Point c1{};
        Point c2{};
        if (forward) {
            s = {from.x + from.width, from.y + h / 2};
            t = {to.x, to.y + h / 2};
            // Both control points lie halfway across, level with their own ends, so the curve
            // leaves and arrives horizontally. From x 100 to x 300 the bend is 100 and both stand
            // at 200.
            const double bend = (t.x - s.x) / 2;
            c1 = {s.x + bend, s.y};
            c2 = {t.x - bend, t.y};
        } else if (to.column == from.column && choice.from != choice.to) {
            // Within a column, as a bow out of the right sides.
            s = {from.x + from.width, from.y + h / 2};
            t = {to.x + to.width, to.y + h / 2};
            // The bow clears the wider of the two boxes by 24 pixels and grows with distance:
            // right sides at 90 and 100 with ends 80 apart give 100 + 24 + 8 = 132.
            const double bow = std::max(s.x, t.x) + 24 + 0.1 * std::abs(t.y - s.y);
            c1 = {bow, s.y};
            c2 = {bow, t.y};
        } else {
            // Back over the columns, as an arc from the top of one box to the top of the other.
            const double loop = choice.from == choice.to ? 10 : 0;
            // For a passage leading to itself the ends stand 10 pixels either side of the centre
            // and the control points 20 further out, which opens a loop; with one shared point the
            // curve would fold onto itself.
            s = {from.x + from.width / 2 - loop, from.y};
            t = {to.x + to.width / 2 + loop, to.y};
            // Longer arcs rise higher, up to a cap: 1000 pixels across lift 30 + 50 = 80, and from
            // 2200 on the lift stays at 30 + 110 = 140, which is within arcRoom.
            const double lift = 30 + std::min(arcRoom - 40, 0.05 * std::abs(t.x - s.x));
            const double top = std::min(s.y, t.y) - lift;
            c1 = {s.x - loop * 2, top};
            c2 = {t.x + loop * 2, top};
        }
        // Choices within a column and from a passage to itself are not forward, so they take the
        // back colour too.
        const char* colour = forward ? choiceColour : backColour;
        svg += fmt::format(
            "<path d=\"M{:.1f},{:.1f} C{:.1f},{:.1f} {:.1f},{:.1f} {:.1f},{:.1f}\" fill=\"none\" "
            "stroke=\"{}\" "
            "stroke-width=\"1.2\"{}><title>{}</title></path>\n",
            s.x, s.y, c1.x, c1.y, c2.x, c2.y, t.x, t.y, colour,
            choice.block ? " stroke-dasharray=\"6 4\"" : "", Xml(choice.label));
        // The arrowhead along the curve's last tangent.
        const double dx = t.x - c2.x;
        const double dy = t.y - c2.y;
        // The lower bound keeps the divisions below finite when the last control point falls on
        // the end point.
        const double length = std::max(1e-6, std::hypot(dx, dy));
        const double ux = dx / length;
        const double uy = dy / length;
        // The tip is the end point and the other corners lie 8 pixels back and 4 to each side. For
        // an arrow heading right they are (x - 8, y + 4) and (x - 8, y - 4).
        svg += fmt::format("<polygon points=\"{:.1f},{:.1f} {:.1f},{:.1f} {:.1f},{:.1f}\" fill=\"{}\"/>\n",
                           t.x, t.y, t.x - 8 * ux - 4 * uy, t.y - 8 * uy + 4 * ux, t.x - 8 * ux + 4 * uy,
                           t.y - 8 * uy - 4 * ux, colour);
        if (const std::string cost = Cost(graph.Passages()[choice.to]); !cost.empty()) {
            // The cubic curve at its half-way parameter, where the four points weigh 1, 3, 3 and 1
            // eighths. With x at 100, 200, 200 and 300 this gives 1600 / 8 = 200.
            const Point middle{(s.x + 3 * c1.x + 3 * c2.x + t.x) / 8, (s.y + 3 * c1.y + 3 * c2.y + t.y) / 8};
            svg += fmt::format(
                "<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"middle\" fill=\"{}\" "
                "font-size=\"10\">{}</text>\n",
                middle.x, middle.y - 3, costColour, Xml(cost));
        }
    }

    // Boxes and passages share their order, so one index serves both.
    for (std::size_t i = 0; i < graph.Passages().size(); ++i) {
        const StoryGraph::Passage& passage = graph.Passages()[i];
        const StoryMapLayout::Box& box = boxes[i];
        const char* fill = passage.name == startPassage ? startFill : passage.ending ? endingFill : "#ffffff";
        const char* stroke = box.reached ? "#333333" : unreachedColour;
        svg += fmt::format(
            "<g><title>{}</title><rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" rx=\"6\" "
            "fill=\"{}\" stroke=\"{}\"{}/>\n",
            Xml(passage.name), box.x, box.y, box.width, h, fill, stroke,
            box.reached ? "" : " stroke-dasharray=\"3 3\"");
        // Tested apart from the fill, so a start that is also an ending keeps the start's colour
        // but still gets this inner outline, which stands for the double border of the DOT form.
        if (passage.ending) {
            svg += fmt::format(
                "<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" rx=\"4\" fill=\"none\" "
                "stroke=\"{}\"/>\n",
                box.x + 3, box.y + 3, box.width - 6, h - 6, stroke);
        }
        // SVG places text by its baseline, so 4 pixels below the middle of the box makes the name
        // look centred.
        svg +=
            fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"middle\" fill=\"{}\">{}</text></g>\n",
                        box.x + box.width / 2, box.y + h / 2 + 4, box.reached ? "#111111" : unreachedColour,
                        Xml(passage.name));
    }
    return svg + "</g>\n</svg>\n";
}

}  // namespace Game
