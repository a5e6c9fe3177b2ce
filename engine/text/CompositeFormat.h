#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct CompositeFormatResult {
    std::string text;
    // One message per placeholder that could not be filled, naming it and its character position (from 1).
    std::vector<std::string> errors;
};

// The widest field a placeholder may ask for; wider ones are padded to this and reported.
inline constexpr std::size_t compositeFormatMaximumWidth = 1000;

// Fills "{index[,alignment][:format]}" placeholders with arguments[index]; "{{" and "}}" are single braces.
// A positive alignment right-aligns the value in that many characters (code points), a negative one
// left-aligns it; the format part is accepted and ignored, as it means nothing for text. Spaces may follow
// the index and surround the alignment. Lenient: a malformed placeholder, a stray brace or a placeholder
// without a value stays in the text exactly as written, adds one error, and formatting goes on.
CompositeFormatResult FormatComposite(std::string_view format, std::span<const std::string> arguments);

}  // namespace Engine
