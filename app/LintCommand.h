#pragma once

#include <filesystem>
#include <iosfwd>

namespace App {

struct LintOptions {
    std::filesystem::path assetsFolder = NARRATIVE_DEFAULT_ASSETS;  // its catalogue has the pictures
    std::filesystem::path story;  // empty: both shipped versions of the story, from the catalogue
    std::filesystem::path info;   // the info document for `story`; empty: its info links are not checked
};

// Checks a story document and prints one line per finding to `out`, problems with the files to `errors`.
// Returns 0 when nothing is found, 1 when something is, and 2 when a file could not be read or parsed.
int Lint(const LintOptions& options, std::ostream& out, std::ostream& errors);

}  // namespace App
