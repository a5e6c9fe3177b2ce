/*
 * Encodes a map as MessagePack by appending to one string, so the bytes come out in the order of
 * the calls. BeginMap writes the header with the entry count, each Add writes its key through Key
 * and then its value, and Finish hands the string over. The count goes out first and is not
 * patched later, so the caller must know it up front and add exactly that many entries.
 */
#include "engine/save/TypedMapWriter.h"

#include <cassert>
#include <limits>
#include <msgpack/pack.hpp>

namespace Engine {
namespace {

// The packer's output stream: appends to the writer's own string.
struct StringStream {
    // Held by reference, so a short-lived stream made for one value still extends the writer's
    // string.
    std::string& bytes;
    void write(const char* data, std::size_t size) { bytes.append(data, size); }
};

using Packer = msgpack::packer<StringStream>;

std::uint32_t Length(std::size_t size) {
    assert(size <= std::numeric_limits<std::uint32_t>::max() && "a saved text or map must be under 4 GiB");
    return static_cast<std::uint32_t>(size);
}

void PackText(std::string& bytes, std::string_view text) {
    StringStream stream{bytes};
    Packer packer(stream);
    packer.pack_str(Length(text.size()));
    packer.pack_str_body(text.data(), Length(text.size()));
}

}  // namespace

void TypedMapWriter::BeginMap(std::size_t count) {
    assert(!begun_ && "BeginMap called twice");
    begun_ = true;
    expected_ = count;
    StringStream stream{bytes_};
    Packer(stream).pack_map(Length(count));
}

void TypedMapWriter::Key(std::string_view key) {
    assert(begun_ && "Add before BeginMap");
    assert(added_ < expected_ && "more entries than BeginMap announced");
    // Counted as the key goes out, so an Add overload must write exactly one value after calling
    // Key.
    ++added_;
    PackText(bytes_, key);
}

void TypedMapWriter::Add(std::string_view key, std::string_view text) {
    Key(key);
    PackText(bytes_, text);
}

void TypedMapWriter::Add(std::string_view key, std::int32_t number) {
    Key(key);
    StringStream stream{bytes_};
    Packer(stream).pack_int32(number);
}

void TypedMapWriter::Add(std::string_view key, bool flag) {
    Key(key);
    StringStream stream{bytes_};
    if (flag) {
        Packer(stream).pack_true();
    } else {
        Packer(stream).pack_false();
    }
}

void TypedMapWriter::Add(std::string_view key, std::monostate) {
    Key(key);
    StringStream stream{bytes_};
    Packer(stream).pack_nil();
}

std::string TypedMapWriter::Finish() && {
    assert(begun_ && added_ == expected_ && "Finish before every announced entry was added");
    return std::move(bytes_);
}

}  // namespace Engine
