#include <string>

#include "engine/text/RichText.h"
#include "fuzz/FuzzTargets.h"

namespace Fuzz {

// Markup never fails; without tags the runs give back exactly the text.
void RichText(std::span<const std::uint8_t> bytes) {
    const std::string_view text = Text(bytes);
    (void)Engine::ParseRichText(text);
    (void)Engine::RichTextNesting(text);
    std::string plain;
    for (const Engine::TextRun& run : Engine::ParsePlainText(text)) {
        plain += run.text;
        if (run.lineBreakAfter) {
            plain += '\n';
        }
    }
    if (plain != text) {
        Broken("plain text came back changed");
    }
}

}  // namespace Fuzz
