#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// Writes one map from text to typed values as MessagePack, entry by entry, so a caller can encode its
// own map without first copying it into another container.
//
//     TypedMapWriter writer;
//     writer.BeginMap(2);
//     writer.Add("name", std::string_view("Start"));
//     writer.Add("money", std::int32_t{0});
//     std::string bytes = std::move(writer).Finish();
class TypedMapWriter {
public:
    // `count` entries must follow before Finish.
    void BeginMap(std::size_t count);
    void Add(std::string_view key, std::string_view text);
    void Add(std::string_view key, std::int32_t number);
    void Add(std::string_view key, bool flag);
    void Add(std::string_view key, std::monostate none);
    // Text given as a literal must stay text, not turn into a boolean.
    void Add(std::string_view key, const char* text) { Add(key, std::string_view(text)); }

    // The encoded map; the writer is used up.
    std::string Finish() &&;

private:
    void Key(std::string_view key);

    std::string bytes_;
    std::size_t expected_ = 0;
    std::size_t added_ = 0;
    bool begun_ = false;
};

}  // namespace Engine
