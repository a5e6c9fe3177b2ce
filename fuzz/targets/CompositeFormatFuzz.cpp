#include <string>
#include <vector>

#include "engine/text/CompositeFormat.h"
#include "fuzz/FuzzTargets.h"

namespace Fuzz {

// The first byte says how many values there are (up to 15), the rest is the text.
void CompositeFormat(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        return;
    }
    const std::vector<std::string> all{"",  "a", "\u00e9\u00e9", "{0}", "}", "12345", "  ", "{{", "x",
                                       "y", "z", "<b>",          "\n",  "-", "0",     "9"};
    const std::vector<std::string> values(all.begin(), all.begin() + (bytes[0] % 16));
    const Engine::CompositeFormatResult result = Engine::FormatComposite(Text(bytes.subspan(1)), values);
    if (result.errors.empty() && Text(bytes.subspan(1)).find_first_of("{}") == std::string_view::npos &&
        result.text != Text(bytes.subspan(1))) {
        Broken("a text without braces changed");
    }
}

}  // namespace Fuzz
