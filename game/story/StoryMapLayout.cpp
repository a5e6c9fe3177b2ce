#include "game/story/StoryMapLayout.h"

#include <algorithm>
#include <deque>

#include "game/story/PassageRoles.h"

namespace Game {
namespace {

constexpr double margin = 20;
constexpr double columnGap = 110;  // room for the costs written on the choices
constexpr double rowGap = 14;
constexpr double characterWidth = 7;  // of the 12-pixel sans-serif the map is written in
constexpr double boxPadding = 16;
constexpr double minimumWidth = 48;
// Sweeps of the ordering, alternately from the first column and from the last.
constexpr int sweeps = 8;

std::size_t Characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

StoryMapLayout::StoryMapLayout(const StoryGraph& graph) {
    const std::size_t count = graph.Passages().size();
    boxes_.resize(count);
    if (count == 0) {
        return;
    }
    // The fewest choices from "Start", or from the first passage of a story without one.
    const std::size_t start =
        graph.Find(startPassage) != StoryGraph::noPassage ? graph.Find(startPassage) : 0;
    std::deque<std::size_t> next{start};
    boxes_[start].reached = true;
    std::size_t last = 0;
    while (!next.empty()) {
        const std::size_t passage = next.front();
        next.pop_front();
        for (std::size_t choice : graph.Passages()[passage].choices) {
            const std::size_t target = graph.Choices()[choice].to;
            if (target != StoryGraph::noPassage && !boxes_[target].reached) {
                boxes_[target].reached = true;
                boxes_[target].column = boxes_[passage].column + 1;
                last = std::max(last, boxes_[target].column);
                next.push_back(target);
            }
        }
    }
    // A passage that no choice reaches stands a column before the first of those it leads to, so that its
    // choices stay short; one that leads nowhere placed goes to a last column of its own.
    std::vector<char> placed(count, 0);
    for (std::size_t passage = 0; passage < count; ++passage) {
        placed[passage] = boxes_[passage].reached;
    }
    for (bool moved = true; moved;) {
        moved = false;
        for (std::size_t passage = count; passage-- > 0;) {
            if (placed[passage]) {
                continue;
            }
            std::size_t column = last + 1;
            for (std::size_t choice : graph.Passages()[passage].choices) {
                const std::size_t target = graph.Choices()[choice].to;
                if (target != StoryGraph::noPassage && placed[target]) {
                    column = std::min(column, boxes_[target].column);
                }
            }
            if (column <= last) {
                boxes_[passage].column = column > 0 ? column - 1 : 0;
                placed[passage] = 1;
                moved = true;
            }
        }
    }
    const bool anyLeft = std::find(placed.begin(), placed.end(), 0) != placed.end();
    std::vector<std::vector<std::size_t>> columns(last + (anyLeft ? 2 : 1));
    for (std::size_t passage = 0; passage < count; ++passage) {
        Box& box = boxes_[passage];
        if (!placed[passage]) {
            box.column = last + 1;
        }
        box.width = std::max(
            minimumWidth,
            boxPadding + characterWidth * static_cast<double>(Characters(graph.Passages()[passage].name)));
        columns[box.column].push_back(passage);
    }
    Order(graph, columns);

    double tallest = 0;
    for (const auto& column : columns) {
        tallest = std::max(tallest, static_cast<double>(column.size()) * (boxHeight + rowGap) - rowGap);
    }
    double x = margin;
    for (const auto& column : columns) {
        double width = 0;
        for (std::size_t passage : column) {
            width = std::max(width, boxes_[passage].width);
        }
        // Each column is centred on the tallest one.
        double y =
            margin + (tallest - (static_cast<double>(column.size()) * (boxHeight + rowGap) - rowGap)) / 2;
        for (std::size_t passage : column) {
            boxes_[passage].x = x + (width - boxes_[passage].width) / 2;
            boxes_[passage].y = y;
            y += boxHeight + rowGap;
        }
        x += width + columnGap;
    }
    width_ = x - columnGap + margin;
    height_ = tallest + 2 * margin;
}

// The barycentre heuristic: each passage moves to the mean place of its neighbours in the column swept
// from, so that choices between neighbouring columns cross less.
void StoryMapLayout::Order(const StoryGraph& graph, std::vector<std::vector<std::size_t>>& columns) const {
    std::vector<double> place(boxes_.size(), 0);
    auto number = [&](const std::vector<std::size_t>& column) {
        for (std::size_t i = 0; i < column.size(); ++i) {
            place[column[i]] = static_cast<double>(i);
        }
    };
    for (const auto& column : columns) {
        number(column);
    }
    // Neighbours in the column before and the column after, whichever way the choice goes.
    std::vector<std::vector<std::size_t>> before(boxes_.size());
    std::vector<std::vector<std::size_t>> after(boxes_.size());
    for (const StoryGraph::Choice& choice : graph.Choices()) {
        if (choice.to == StoryGraph::noPassage) {
            continue;
        }
        const std::size_t a = boxes_[choice.from].column;
        const std::size_t b = boxes_[choice.to].column;
        if (b == a + 1) {
            before[choice.to].push_back(choice.from);
            after[choice.from].push_back(choice.to);
        } else if (a == b + 1) {
            before[choice.from].push_back(choice.to);
            after[choice.to].push_back(choice.from);
        }
    }
    std::vector<double> key(boxes_.size(), 0);
    for (int sweep = 0; sweep < sweeps; ++sweep) {
        const bool forward = sweep % 2 == 0;
        for (std::size_t step = 1; step < columns.size(); ++step) {
            auto& column = columns[forward ? step : columns.size() - 1 - step];
            for (std::size_t passage : column) {
                const std::vector<std::size_t>& neighbours = forward ? before[passage] : after[passage];
                double sum = 0;
                for (std::size_t neighbour : neighbours) {
                    sum += place[neighbour];
                }
                key[passage] =
                    neighbours.empty() ? place[passage] : sum / static_cast<double>(neighbours.size());
            }
            std::stable_sort(column.begin(), column.end(),
                             [&](std::size_t a, std::size_t b) { return key[a] < key[b]; });
            number(column);
        }
    }
}

}  // namespace Game
