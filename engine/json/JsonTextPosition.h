#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Where things stand in a JSON text. A parsed document keeps no positions, so a message about one of its
// values finds the value again in the text; only failures pay for that.
class JsonTextPosition {
public:
    // "line L, column C" of the byte at `offset`, both from 1, the column in characters as an editor counts.
    static std::string Describe(std::string_view text, std::size_t offset);
    // Where each element of the array under the top-level member `key` begins, in a text that parses; empty
    // when that member is not an array.
    static std::vector<std::size_t> ElementsOfMember(std::string_view text, std::string_view key);
    // Where the value of the top-level member `key` begins; npos when there is no such member.
    static std::size_t ValueOfMember(std::string_view text, std::string_view key);
    // The first "[" or "{" nested deeper than `limit`; npos when there is none.
    static std::size_t DeeperThan(std::string_view text, std::size_t limit);
};

}  // namespace Engine
