#pragma once

#include <filesystem>
#include <iosfwd>

namespace App {

struct MapOptions {
    std::filesystem::path story;  // a story document
    std::filesystem::path out;    // ".svg" for a picture, ".dot" for Graphviz's language
};

// Writes the map of a story document. Returns 0, or 2 with the reason on `errors` when the story cannot be
// read or parsed, the output is neither ".svg" nor ".dot", or the file cannot be written.
int Map(const MapOptions& options, std::ostream& errors);

}  // namespace App
