#include "engine/text/CompositeFormat.h"

#include <fmt/format.h>

#include <cstddef>
#include <utility>

#include "engine/base/Result.h"

namespace Engine {
namespace {

// Numbers in placeholders stop growing here, so a run of digits cannot overflow; a value this large
// is never a valid index, and is over the width limit.
constexpr std::size_t numberCeiling = 1'000'000'000;

std::size_t CountCodePoints(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        // Every byte except a UTF-8 continuation byte starts a character.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

struct Placeholder {
    std::size_t index = 0;
    std::size_t width = 0;
    bool leftAligned = false;
};

// Reads the inside of "{...}" (the braces excluded) or says what is wrong with it.
class PlaceholderParser {
public:
    explicit PlaceholderParser(std::string_view inside) : inside_(inside) {}

    Result<Placeholder> Parse() {
        Placeholder placeholder;
        if (!Digit()) {
            return Error{AtEnd() ? "there is no index"
                                 : "the index must be a whole number right after \"{\""};
        }
        placeholder.index = Number();
        std::string_view readLast = "index";
        SkipSpaces();
        if (Take(',')) {
            SkipSpaces();
            placeholder.leftAligned = Take('-');
            if (!Digit()) {
                return Error{"the alignment after \",\" must be a whole number"};
            }
            placeholder.width = Number();
            readLast = "alignment";
            SkipSpaces();
        }
        if (Take(':')) {
            // The format has no effect on text; it reaches to the closing brace.
            position_ = inside_.size();
        }
        if (!AtEnd()) {
            return Error{fmt::format("unexpected \"{}\" after the {}", inside_.substr(position_), readLast)};
        }
        return placeholder;
    }

private:
    bool AtEnd() const { return position_ == inside_.size(); }
    bool Digit() const { return !AtEnd() && IsDigit(inside_[position_]); }
    bool Take(char c) {
        if (AtEnd() || inside_[position_] != c) {
            return false;
        }
        ++position_;
        return true;
    }
    void SkipSpaces() {
        while (Take(' ')) {
        }
    }
    std::size_t Number() {
        std::size_t value = 0;
        for (; Digit(); ++position_) {
            value = value < numberCeiling ? value * 10 + static_cast<std::size_t>(inside_[position_] - '0')
                                          : numberCeiling;
        }
        return value;
    }

    std::string_view inside_;
    std::size_t position_ = 0;
};

class Formatter {
public:
    Formatter(std::string_view format, std::span<const std::string> arguments)
        : format_(format), arguments_(arguments) {}

    CompositeFormatResult Run() {
        std::size_t position = 0;
        while (position < format_.size()) {
            const std::size_t brace = format_.find_first_of("{}", position);
            if (brace == std::string_view::npos) {
                result_.text.append(format_.substr(position));
                break;
            }
            result_.text.append(format_.substr(position, brace - position));
            position = Brace(brace);
        }
        return std::move(result_);
    }

private:
    // Handles the brace at `at` and returns where the plain text goes on.
    std::size_t Brace(std::size_t at) {
        const char brace = format_[at];
        if (at + 1 < format_.size() && format_[at + 1] == brace) {
            result_.text.push_back(brace);
            return at + 2;
        }
        if (brace == '}') {
            result_.text.push_back('}');
            Report(fmt::format("unmatched \"}}\" at character {} (write \"}}}}\" for a brace)",
                               CharacterAt(at)));
            return at + 1;
        }
        // A placeholder ends at its closing brace; another "{" or the end of the text first means it is
        // unterminated, and the text from that point on is read afresh.
        const std::size_t end = format_.find_first_of("{}", at + 1);
        if (end == std::string_view::npos || format_[end] == '{') {
            const std::size_t stop = end == std::string_view::npos ? format_.size() : end;
            const std::string_view written = format_.substr(at, stop - at);
            result_.text.append(written);
            Report(fmt::format("malformed placeholder at character {}: \"{}\" has no closing \"}}\"",
                               CharacterAt(at), written));
            return stop;
        }
        const std::string_view written = format_.substr(at, end + 1 - at);
        Fill(written, at, PlaceholderParser(written.substr(1, written.size() - 2)).Parse());
        return end + 1;
    }

    void Fill(std::string_view written, std::size_t at, const Result<Placeholder>& parsed) {
        if (!parsed.Ok()) {
            const std::size_t character = CharacterAt(at);
            result_.text.append(written);
            Report(fmt::format("malformed placeholder at character {}: \"{}\": {}", character, written,
                               parsed.ErrorMessage()));
            return;
        }
        const Placeholder& placeholder = parsed.Value();
        if (placeholder.index >= arguments_.size()) {
            const std::size_t character = CharacterAt(at);
            result_.text.append(written);
            Report(fmt::format("placeholder {} at character {} has no value ({} value{})", written, character,
                               arguments_.size(), arguments_.size() == 1 ? "" : "s"));
            return;
        }
        std::size_t width = placeholder.width;
        if (width > compositeFormatMaximumWidth) {
            Report(fmt::format("placeholder {} at character {} asks for a width over {}; padded to {}",
                               written, CharacterAt(at), compositeFormatMaximumWidth,
                               compositeFormatMaximumWidth));
            width = compositeFormatMaximumWidth;
        }
        const std::string& value = arguments_[placeholder.index];
        const std::size_t length = CountCodePoints(value);
        const std::size_t padding = width > length ? width - length : 0;
        if (!placeholder.leftAligned) {
            result_.text.append(padding, ' ');
        }
        result_.text.append(value);
        if (placeholder.leftAligned) {
            result_.text.append(padding, ' ');
        }
    }

    // Positions are asked for in order along the text, so counting goes on from the last one asked for
    // instead of from the start: a text full of placeholders costs as much as one with a single one.
    std::size_t CharacterAt(std::size_t byteOffset) {
        counted_ += CountCodePoints(format_.substr(countedBytes_, byteOffset - countedBytes_));
        countedBytes_ = byteOffset;
        return counted_ + 1;
    }
    void Report(std::string message) { result_.errors.push_back(std::move(message)); }

    std::string_view format_;
    std::span<const std::string> arguments_;
    CompositeFormatResult result_;
    std::size_t countedBytes_ = 0;  // how far into the text characters have been counted
    std::size_t counted_ = 0;       // characters before countedBytes_
};

}  // namespace

CompositeFormatResult FormatComposite(std::string_view format, std::span<const std::string> arguments) {
    return Formatter(format, arguments).Run();
}

}  // namespace Engine
