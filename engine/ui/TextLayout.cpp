/*
 * Breaks styled runs of text into measured lines of spans. Build cuts the runs at spaces into
 * pieces, gathers the pieces of a word even across runs, and feeds words, spaces and forced breaks
 * in reading order to a LineBuilder. The builder decides on wrapping from the pieces' widths, and
 * turns each finished line into spans that it measures again as a whole. Build then stacks the
 * lines from the top down and takes the total size from them.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {
namespace {

// A run's style with its size settled in whole pixels. The comparison covers every field, so that
// equal neighbours can be joined.
struct Style {
    FontFace face;
    int pixelSize;
    std::optional<Color> color;
    bool underline;
    bool strikethrough;
    bool operator==(const Style&) const = default;
};

Style StyleOf(const TextStyle& style, float fontSize) {
    float size = style.size.value_or(fontSize);
    // The size is rounded and kept to at least one pixel: 13.6 becomes 14, and 0.3 becomes 1.
    return {{style.bold, style.italic}, std::max(1, static_cast<int>(std::lround(size))), style.color,
            style.underline, style.strikethrough};
}

// The length in bytes of the UTF-8 character that starts with `lead`.
std::size_t CharacterLength(unsigned char lead) {
    // Tested from the highest lead byte down, as each test also accepts the larger ones. A stray
    // continuation byte counts as one byte, so a caller stepping through the text still moves on.
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    if (lead >= 0xC0) {
        return 2;
    }
    return 1;
}

// A piece of a word (or a run of spaces) in one style.
struct Piece {
    std::string text;
    Style style;
    float width = 0;
};

// Fills one line at a time: line_ holds its pieces and x_ their summed width. Spaces wait in
// pendingSpaces_ until the next word shows whether the line goes on, because spaces at a wrap are
// dropped.
class LineBuilder {
public:
    LineBuilder(FontEngine& fonts, float fontSize, std::optional<float> wrapWidth)
        : fonts_(fonts), baseStyle_(StyleOf({}, fontSize)), wrapWidth_(wrapWidth) {}

    float Measure(const std::string& text, const Style& style) {
        return fonts_.MeasureWidth(text, style.face, style.pixelSize);
    }

    void AddSpaces(Piece spaces) { pendingSpaces_.push_back(std::move(spaces)); }

    // A word: pieces with no break opportunity between them.
    void AddWord(std::vector<Piece> word) {
        float width = 0;
        for (const Piece& piece : word) {
            width += piece.width;
        }
        float spaces = 0;
        for (const Piece& piece : pendingSpaces_) {
            spaces += piece.width;
        }
        bool lineEmpty = line_.empty() && pendingSpaces_.empty();
        // With a limit of 100, a line at 70 and a space of 5, a word of 25 just fits and one of 30
        // wraps. The check for an empty line keeps a wrap from leaving a blank line before the
        // first word.
        if (wrapWidth_ && !line_.empty() && x_ + spaces + width > *wrapWidth_) {
            EndLine();
            pendingSpaces_.clear();
            lineEmpty = true;
        }
        // A word too wide even for a whole line is split between characters. If text stood before
        // it, that line has just been ended, so the split starts on a fresh one.
        if (wrapWidth_ && lineEmpty && width > *wrapWidth_) {
            AddBrokenWord(std::move(word));
            return;
        }
        FlushSpaces();
        for (Piece& piece : word) {
            Append(std::move(piece));
        }
    }

    void EndLine() {
        TextLine line;
        // A line without pieces keeps the base style's metrics, which gives a blank line its
        // height.
        FontMetrics lineMetrics = fonts_.Metrics(baseStyle_.face, baseStyle_.pixelSize);
        bool first = true;
        for (Piece& piece : line_) {
            FontMetrics metrics = fonts_.Metrics(piece.style.face, piece.style.pixelSize);
            if (first) {
                // The first piece replaces the base metrics, so a line set wholly in smaller text
                // is not held at the base font's height.
                lineMetrics = metrics;
                first = false;
            } else {
                lineMetrics.ascent = std::max(lineMetrics.ascent, metrics.ascent);
                lineMetrics.descent = std::max(lineMetrics.descent, metrics.descent);
                lineMetrics.lineHeight = std::max(lineMetrics.lineHeight, metrics.lineHeight);
            }
            // Neighbours in one style become one span: a word, a space and a word that look the
            // same are measured and drawn as a single text.
            if (!line.spans.empty() && line.spans.back().face == piece.style.face &&
                line.spans.back().pixelSize == piece.style.pixelSize && line.spans.back().color == piece.style.color &&
                line.spans.back().underline == piece.style.underline &&
                line.spans.back().strikethrough == piece.style.strikethrough) {
                line.spans.back().text += piece.text;
            } else {
                line.spans.push_back({piece.text, piece.style.face, piece.style.pixelSize, piece.style.color,
                                      piece.style.underline, piece.style.strikethrough, 0, 0, metrics});
            }
        }
        // Spans are measured whole, so kerning inside a span counts as it will be drawn.
        float x = 0;
        for (TextSpan& span : line.spans) {
            span.x = x;
            span.width = fonts_.MeasureWidth(span.text, span.face, span.pixelSize);
            x += span.width;
        }
        line.width = x;
        line.ascent = lineMetrics.ascent;
        // The highest ascent and the deepest descent may come from different pieces. Ascents of 20
        // and 12 with descents of 4 and 8 need 28, even if the larger line height is only 25.
        line.height = std::max(lineMetrics.lineHeight, lineMetrics.ascent + lineMetrics.descent);
        lines_.push_back(std::move(line));
        // Only the line itself is reset; the callers deal with the pending spaces, since what
        // becomes of them depends on the kind of break.
        line_.clear();
        x_ = 0;
    }

    // Spaces before a break show nothing; spaces after one lead the next line.
    void ForceBreak() {
        pendingSpaces_.clear();
        EndLine();
    }

    std::vector<TextLine> TakeLines() { return std::move(lines_); }

private:
    void FlushSpaces() {
        for (Piece& piece : pendingSpaces_) {
            Append(std::move(piece));
        }
        pendingSpaces_.clear();
    }

    void Append(Piece piece) {
        x_ += piece.width;
        line_.push_back(std::move(piece));
    }

    void AddBrokenWord(std::vector<Piece> word) {
        // Reached only with a wrap width set, which the loop below relies on when it reads the
        // limit.
        pendingSpaces_.clear();
        for (Piece& piece : word) {
            std::size_t at = 0;
            while (at < piece.text.size()) {
                std::size_t length = CharacterLength(static_cast<unsigned char>(piece.text[at]));
                std::string character = piece.text.substr(at, length);
                float width = Measure(character, piece.style);
                // An empty line takes its character whatever the width, so a limit narrower than
                // one character still gives one per line. With a limit of 10 and characters of 4,
                // each line takes two, since a third would reach 12.
                if (!line_.empty() && x_ + width > *wrapWidth_) {
                    EndLine();
                }
                // Characters in one style grow a single piece. The last line stays open, so the
                // next word can follow on it.
                if (!line_.empty() && line_.back().style == piece.style) {
                    line_.back().text += character;
                    line_.back().width += width;
                    x_ += width;
                } else {
                    Append({std::move(character), piece.style, width});
                }
                at += length;
            }
        }
    }

    FontEngine& fonts_;
    Style baseStyle_;
    std::optional<float> wrapWidth_;
    std::vector<Piece> line_;
    std::vector<Piece> pendingSpaces_;
    float x_ = 0;
    std::vector<TextLine> lines_;
};

}  // namespace

TextLayout TextLayout::Build(const std::vector<TextRun>& runs, FontEngine& fonts, float fontSize,
                             std::optional<float> wrapWidth) {
    LineBuilder builder(fonts, fontSize, wrapWidth);
    std::vector<Piece> word;
    auto endWord = [&] {
        // The exchange hands the pieces over and leaves the word empty for the next one. Calling
        // this with no word gathered does nothing.
        if (!word.empty()) {
            builder.AddWord(std::exchange(word, {}));
        }
    };
    for (const TextRun& run : runs) {
        Style style = StyleOf(run.style, fontSize);
        std::size_t at = 0;
        const std::string& text = run.text;
        while (at < text.size()) {
            // Only the plain space separates words; a tab stays inside its word.
            bool space = text[at] == ' ';
            std::size_t end = at;
            while (end < text.size() && (text[end] == ' ') == space) {
                ++end;
            }
            Piece piece{text.substr(at, end - at), style, 0};
            piece.width = builder.Measure(piece.text, style);
            if (space) {
                endWord();
                builder.AddSpaces(std::move(piece));
            } else {
                // The word is not ended with the run, so a change of style in its middle offers no
                // place to wrap: a plain "un" followed by a bold "able" stays together.
                word.push_back(std::move(piece));
            }
            at = end;
        }
        if (run.lineBreakAfter) {
            endWord();
            builder.ForceBreak();
        }
    }
    endWord();
    // Ends the last line even if it is empty, so text without any runs still gives one line, and a
    // break after the last run leaves a blank line below it.
    builder.ForceBreak();

    TextLayout layout;
    layout.lines_ = builder.TakeLines();
    float top = 0;
    for (TextLine& line : layout.lines_) {
        // Lines of height 20 and 30 get tops of 0 and 20, and a total height of 50.
        line.top = top;
        top += line.height;
        layout.width_ = std::max(layout.width_, line.width);
    }
    layout.height_ = top;
    return layout;
}

}  // namespace Engine
