#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>

namespace App {

struct WalkOptions {
    std::filesystem::path story;
    std::uint64_t steps = 0;
    std::uint32_t seed = 0;             // 0 starts the random state at 2463534242
    std::filesystem::path trace;        // empty: no trace
    std::filesystem::path finalValues;  // empty: the saved values are not written out
};

// A seeded random walk through a story document on the story engine, without a screen: it enters "Start",
// then `steps` times shows the current passage, picks one of its choices and moves there (a refused move
// stays). The trace has one line per step: the text shown (placeholders filled, each run of white space one
// blank), a tab, the choice labels joined by "|", a tab, the index picked. The final values are one
// "key=value" line per saved value, sorted by key, without "text" and "else". The last line of `out` is a
// JSON object of the figures: load_ms, steps, step_us, save_ms, save_bytes, rss_mb.
//
// Returns 0 after every step; 1 when the walk stopped at a passage without choices or the story has no
// "Start" (`errors` names it; the trace, the values and the figures of the steps taken are still written);
// 2 when a file cannot be read, parsed or written.
int Walk(const WalkOptions& options, std::ostream& out, std::ostream& errors);

}  // namespace App
