#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Result.h"
#include "engine/json/JsonValue.h"

namespace Engine {

// One parsed JSON text, kept whole and unchanged for as long as the object lives; every JsonValue taken from
// it refers into it. Parse once, then share it (std::shared_ptr) with everyone who keeps values.
class JsonDocument {
public:
    // Parses `text`. A failure is Corrupt; its message starts with `sourceName` and tells the line and column
    // ("ParsedJSON_New: line 3, column 14: ...").
    // `readableAfter` is how many bytes past the end of `text` are allocated and may be read (a string's
    // capacity beyond its size): with at least `readAheadRoom` the text is parsed where it is, else a padded
    // copy is parsed. Those bytes are read, never written, and do not change the result.
    static Result<std::shared_ptr<const JsonDocument>> Parse(std::string_view text,
                                                             std::string_view sourceName,
                                                             std::size_t readableAfter = 0);
    // How far past the end of its text the parser may read.
    static constexpr std::size_t readAheadRoom = 64;
    // Arrays and objects nested deeper than this are refused, with the position of the first one too deep.
    static constexpr std::size_t maximumNesting = 1024;

    // Where a text that does not parse first goes wrong (the byte that stopped the parser); none when it
    // parses or its fault has no place (a number too large, nesting too deep).
    static std::optional<std::size_t> SyntaxErrorOffset(std::string_view text);

    ~JsonDocument();
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    JsonValue Root() const;

private:
    struct Storage;
    explicit JsonDocument(std::unique_ptr<Storage> storage);
    std::unique_ptr<Storage> storage_;
};

}  // namespace Engine
