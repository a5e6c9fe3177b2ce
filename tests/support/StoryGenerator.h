#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Testing {

// Large, realistic story documents for benchmarks and load tests.
class StoryGenerator {
public:
    // `passageCount` passages (at least 2), about 450 bytes each: "Start" first, "end" last, "scene_<n>"
    // between, each with Russian text, a speaker, pictures, costs and flags (numbers, number texts,
    // booleans), choices that lead to later passages ("end" has one back to "Start"), and now and then "if"
    // blocks on a saved value with an "else" fallback. The same arguments always give the same text.
    static std::string Generate(std::size_t passageCount, std::uint32_t seed = 1);
};

}  // namespace Testing
