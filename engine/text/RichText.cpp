#include "engine/text/RichText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Engine {
namespace {

enum class TagKind { Bold, Italic, Underline, Strikethrough, Color, Size };

struct OpenTag {
    TagKind kind;
    Color color;
    float size = 0;
};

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
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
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

private:
    // Returns false, changing nothing, when `tag` (the text between "<" and ">") is not one we know.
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
            const auto innermost = std::find_if(open_.rbegin(), open_.rend(),
                                                [&](const OpenTag& open) { return open.kind == *kind; });
            if (innermost == open_.rend()) {
                return false;
            }
            open_.erase(std::next(innermost).base());
            RestyleFromOpenTags();
            return true;
        }
        const std::size_t equals = tag.find('=');
        const auto kind = KindOfName(tag.substr(0, equals));
        if (!kind) {
            return false;
        }
        OpenTag open{*kind, {}, 0};
        const bool takesValue = *kind == TagKind::Color || *kind == TagKind::Size;
        if (takesValue != (equals != std::string_view::npos)) {
            return false;
        }
        if (*kind == TagKind::Color) {
            const auto color = ParseColor(tag.substr(equals + 1));
            if (!color) {
                return false;
            }
            open.color = *color;
        } else if (*kind == TagKind::Size) {
            const auto size = ParseSize(tag.substr(equals + 1));
            if (!size) {
                return false;
            }
            open.size = *size;
        }
        open_.push_back(open);
        RestyleFromOpenTags();
        return true;
    }

    // The innermost open tag of each kind decides; a closed one out of order leaves the others standing.
    void RestyleFromOpenTags() {
        style_ = TextStyle{};
        for (const OpenTag& open : open_) {
            switch (open.kind) {
                case TagKind::Bold:
                    style_.bold = true;
                    break;
                case TagKind::Italic:
                    style_.italic = true;
                    break;
                case TagKind::Underline:
                    style_.underline = true;
                    break;
                case TagKind::Strikethrough:
                    style_.strikethrough = true;
                    break;
                case TagKind::Color:
                    style_.color = open.color;
                    break;
                case TagKind::Size:
                    style_.size = open.size;
                    break;
            }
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
    std::vector<OpenTag> open_;
    TextStyle style_;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view markup) {
    return RichTextParser(true).Parse(markup);
}

std::vector<TextRun> ParsePlainText(std::string_view text) {
    return RichTextParser(false).Parse(text);
}

std::string StripTags(std::string_view markup) {
    std::string plain;
    for (const TextRun& run : ParseRichText(markup)) {
        plain.append(run.text);
        if (run.lineBreakAfter) {
            plain.push_back('\n');
        }
    }
    return plain;
}

}  // namespace Engine
