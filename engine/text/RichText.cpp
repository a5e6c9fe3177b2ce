#include "engine/text/RichText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "engine/base/FloatChars.h"
#include "engine/base/Log.h"

namespace Engine {
namespace {

enum class TagKind { Bold, Italic, Underline, Strikethrough, Color, Size };
constexpr std::size_t tagKinds = 6;

std::optional<TagKind> KindOfName(std::string_view name) {
    struct NamedKind {
        std::string_view name;
        TagKind kind;
    };
    static constexpr NamedKind kinds[] = {
        {"b", TagKind::Bold},          {"i", TagKind::Italic},    {"u", TagKind::Underline},
        {"s", TagKind::Strikethrough}, {"color", TagKind::Color}, {"size", TagKind::Size},
    };
    for (const NamedKind& entry : kinds) {
        if (entry.name == name) {
            return entry.kind;
        }
    }
    return std::nullopt;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseColor(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return std::nullopt;
    }
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
        unsigned value = 0;
        const char* pair = text.data() + i;
        const auto [end, error] = std::from_chars(pair, pair + 2, value, 16);
        if (error != std::errc() || end != pair + 2) {
            return std::nullopt;
        }
        channels[channel] = static_cast<float>(value) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

// Digits with at most one decimal point; no sign, exponent or unit.
std::optional<float> ParseSize(std::string_view text) {
    if (!std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; })) {
        return std::nullopt;
    }
    float size = 0;
    const auto [end, error] = FloatFromChars(text.data(), text.data() + text.size(), size);
    if (error != std::errc() || end != text.data() + text.size() || !(size > 0) || !std::isfinite(size)) {
        return std::nullopt;
    }
    return size;
}

class RichTextParser {
public:
    // Without tags every "<" is literal text and only line breaks split the runs.
    explicit RichTextParser(bool tags) : tags_(tags) {}

    std::vector<TextRun> Parse(std::string_view markup) {
        std::size_t textStart = 0;
        std::size_t position = 0;
        while (position < markup.size()) {
            const char c = markup[position];
            if (c == '\n') {
                AppendText(markup.substr(textStart, position - textStart));
                LineBreak();
                textStart = ++position;
                continue;
            }
            if (c == '<' && tags_) {
                // The tag ends at the next ">"; a "<" before it means this one is literal text.
                const std::size_t end = markup.find_first_of("<>", position + 1);
                if (end != std::string_view::npos && markup[end] == '>') {
                    AppendText(markup.substr(textStart, position - textStart));
                    textStart = position;
                    if (ApplyTag(markup.substr(position + 1, end - position - 1))) {
                        textStart = position = end + 1;
                        continue;
                    }
                }
            }
            ++position;
        }
        AppendText(markup.substr(textStart));
        return std::move(runs_);
    }

    // The most tags that were open at once, those beyond the limit included.
    std::size_t Deepest() const { return deepest_; }

private:
    // One open tag of a kind. The style of a kind is that of its innermost open tag that applies, so each
    // entry carries the effect of its kind at that depth: the style is then read from the tops of the
    // stacks, whatever the nesting, and a closing tag costs the same as an opening one.
    struct Open {
        bool applied = false;  // false for a tag beyond the nesting limit, which is shown as text
        bool on = false;       // some tag of this kind applies at this depth
        Color color{};
        float size = 0;
    };

    // Returns false when `tag` (the text between "<" and ">") is shown as text: one we do not know, or one
    // beyond the nesting limit (which is still counted, so that its closing tag is shown as text too).
    bool ApplyTag(std::string_view tag) {
        if (tag == "br") {
            LineBreak();
            return true;
        }
        if (tag.starts_with('/')) {
            const auto kind = KindOfName(tag.substr(1));
            if (!kind) {
                return false;
            }
            std::vector<Open>& stack = open_[static_cast<std::size_t>(*kind)];
            if (stack.empty()) {
                return false;
            }
            const bool applied = stack.back().applied;
            stack.pop_back();
            --depth_;
            if (!applied) {
                return false;
            }
            --appliedDepth_;
            Restyle(*kind);
            return true;
        }
        const std::size_t equals = tag.find('=');
        const auto kind = KindOfName(tag.substr(0, equals));
        if (!kind) {
            return false;
        }
        const bool takesValue = *kind == TagKind::Color || *kind == TagKind::Size;
        if (takesValue != (equals != std::string_view::npos)) {
            return false;
        }
        std::vector<Open>& stack = open_[static_cast<std::size_t>(*kind)];
        Open open = stack.empty() ? Open{} : stack.back();
        open.applied = appliedDepth_ < richTextMaximumNesting;
        if (*kind == TagKind::Color) {
            const auto color = ParseColor(tag.substr(equals + 1));
            if (!color) {
                return false;
            }
            if (open.applied) {
                open.color = *color;
            }
        } else if (*kind == TagKind::Size) {
            const auto size = ParseSize(tag.substr(equals + 1));
            if (!size) {
                return false;
            }
            if (open.applied) {
                open.size = *size;
            }
        }
        open.on = open.on || open.applied;
        stack.push_back(open);
        deepest_ = std::max(deepest_, ++depth_);
        if (!open.applied) {
            return false;
        }
        ++appliedDepth_;
        Restyle(*kind);
        return true;
    }

    void Restyle(TagKind kind) {
        const std::vector<Open>& stack = open_[static_cast<std::size_t>(kind)];
        const Open top = stack.empty() ? Open{} : stack.back();
        switch (kind) {
            case TagKind::Bold:
                style_.bold = top.on;
                break;
            case TagKind::Italic:
                style_.italic = top.on;
                break;
            case TagKind::Underline:
                style_.underline = top.on;
                break;
            case TagKind::Strikethrough:
                style_.strikethrough = top.on;
                break;
            case TagKind::Color:
                style_.color = top.on ? std::optional<Color>(top.color) : std::nullopt;
                break;
            case TagKind::Size:
                style_.size = top.on ? std::optional<float>(top.size) : std::nullopt;
                break;
        }
    }

    void AppendText(std::string_view text) {
        if (text.empty()) {
            return;
        }
        if (!runs_.empty() && !runs_.back().lineBreakAfter && runs_.back().style == style_) {
            runs_.back().text.append(text);
            return;
        }
        runs_.push_back(TextRun{std::string(text), style_, false});
    }

    void LineBreak() {
        if (!runs_.empty() && !runs_.back().lineBreakAfter) {
            runs_.back().lineBreakAfter = true;
            return;
        }
        runs_.push_back(TextRun{{}, style_, true});
    }

    bool tags_;
    std::vector<TextRun> runs_;
    std::array<std::vector<Open>, tagKinds> open_;
    std::size_t depth_ = 0;         // open tags, those shown as text included
    std::size_t appliedDepth_ = 0;  // open tags that style the text
    std::size_t deepest_ = 0;
    TextStyle style_;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view markup) {
    RichTextParser parser(true);
    std::vector<TextRun> runs = parser.Parse(markup);
    if (parser.Deepest() > richTextMaximumNesting) {
        constexpr std::size_t shown = 60;
        Log::Warning("Rich text: tags nested {} deep; those beyond {} are shown as text: \"{}{}\"",
                     parser.Deepest(), richTextMaximumNesting, markup.substr(0, shown),
                     markup.size() > shown ? "..." : "");
    }
    return runs;
}

std::size_t RichTextNesting(std::string_view markup) {
    RichTextParser parser(true);
    (void)parser.Parse(markup);
    return parser.Deepest();
}

std::vector<TextRun> ParsePlainText(std::string_view text) {
    return RichTextParser(false).Parse(text);
}

std::string StripTags(std::string_view markup) {
    std::string plain;
    // Not logged: a console asks for its text every frame, and the label that shows it says so once.
    for (const TextRun& run : RichTextParser(true).Parse(markup)) {
        plain.append(run.text);
        if (run.lineBreakAfter) {
            plain.push_back('\n');
        }
    }
    return plain;
}

}  // namespace Engine
