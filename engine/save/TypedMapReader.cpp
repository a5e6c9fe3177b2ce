/*
 * Checks and delivers one MessagePack map in a single pass, without building an object tree. Read
 * gives the bytes to msgpack's parser, which calls the visitor for each token; the visitor tracks
 * its place, remembers the latest key and hands it on together with the value that follows. A
 * visit that returns false stops the parse, and the reason stored by Fail becomes the error. Bytes
 * left over after the map also make the read fail, although the entries have been delivered by
 * then.
 */
#include "engine/save/TypedMapReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <msgpack/null_visitor.hpp>
#include <msgpack/parse.hpp>
#include <msgpack/unpack.hpp>
#include <string>

namespace Engine {
namespace {

// Follows the parser through exactly one map whose keys are text and whose values are scalars of the kept
// kinds. Anything else stops the parser at once, with the reason kept for the error, so no nested or
// oversized structure is ever built.
class MapVisitor : public msgpack::null_visitor {
public:
    // The handlers are kept by reference and the source name as a view, so the visitor must not
    // outlive the arguments given here.
    MapVisitor(std::string_view bytes, std::string_view sourceName,
               const TypedMapReader::EntryHandler& onEntry, const TypedMapReader::SizeHandler& onSize)
        : inputSize_(bytes.size()), sourceName_(sourceName), onEntry_(onEntry), onSize_(onSize) {}

    const std::string& Failure() const { return failure_; }

    bool visit_nil() { return Value(TypedValue{}, "none"); }
    bool visit_boolean(bool flag) { return Value(TypedValue{flag}, "a boolean"); }
    bool visit_positive_integer(std::uint64_t number) {
        // Compared before narrowing: 2147483647 is delivered, 2147483648 goes to OutOfRange.
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            return OutOfRange(std::to_string(number));
        }
        return Value(TypedValue{static_cast<std::int32_t>(number)}, "an integer");
    }
    bool visit_negative_integer(std::int64_t number) {
        if (number < std::numeric_limits<std::int32_t>::min()) {
            return OutOfRange(std::to_string(number));
        }
        return Value(TypedValue{static_cast<std::int32_t>(number)}, "an integer");
    }
    bool visit_float32(float) { return Unsupported("a floating-point number"); }
    bool visit_float64(double) { return Unsupported("a floating-point number"); }
    bool visit_str(const char* text, std::uint32_t size) {
        // Text is the one kind accepted as a key. It is copied because its value arrives in a
        // later call.
        if (place_ == Place::Key) {
            key_.assign(text, size);
            return true;
        }
        return Value(TypedValue{std::string(text, size)}, "text");
    }
    bool visit_bin(const char*, std::uint32_t) { return Unsupported("binary data"); }
    bool visit_ext(const char*, std::uint32_t) { return Unsupported("an extension value"); }
    bool start_array(std::uint32_t) { return Unsupported("an array"); }
    bool start_map(std::uint32_t count) {
        // Only the outermost map finds the place at Top, which is never set again, so a map inside
        // it is refused.
        if (place_ == Place::Top) {
            place_ = Place::InMap;
            // Runs for an empty map too, with 0. A 9-byte input announcing a million entries
            // reports 4.
            if (onSize_) {
                // Each entry takes at least two bytes: a one-byte key and a one-byte value.
                onSize_(std::min<std::size_t>(count, inputSize_ / 2));
            }
            return true;
        }
        return Unsupported("a map");
    }
    bool start_map_key() {
        place_ = Place::Key;
        // Counted as the key starts, so messages number entries from 1.
        ++entry_;
        return true;
    }
    bool start_map_value() {
        place_ = Place::Value;
        return true;
    }
    void parse_error(std::size_t, std::size_t errorOffset) {
        Fail(fmt::format("is not a saved map: the byte at offset {} is not valid", errorOffset));
    }
    void insufficient_bytes(std::size_t, std::size_t) { Fail("ends too early: the data is cut short"); }

private:
    enum class Place { Top, InMap, Key, Value };

    // Every accepted scalar passes through here, and is refused when it stands at the top or as a
    // key.
    bool Value(TypedValue value, std::string_view kind) {
        if (place_ != Place::Value) {
            return Unsupported(kind);
        }
        // The handler sees the key as a view of `key_`, which the next key overwrites. Repeated
        // keys are not merged: each one is delivered.
        onEntry_(key_, std::move(value));
        return true;
    }
    // The place picks the wording: an array at the top gives "holds an array, not a map", while
    // nil as the second key gives "the key of entry 2 is none, not text".
    bool Unsupported(std::string_view kind) {
        switch (place_) {
            case Place::Top:
                return Fail(fmt::format("holds {}, not a map", kind));
            case Place::Key:
                return Fail(fmt::format("the key of entry {} is {}, not text", entry_, kind));
            default:
                return Fail(
                    fmt::format("the value of \"{}\" is {}; only text, integers, booleans and none are kept",
                                key_, kind));
        }
    }
    bool OutOfRange(const std::string& number) {
        // Outside a value the integer is wrong whatever its size, so the message names its kind
        // instead of the range.
        if (place_ != Place::Value) {
            return Unsupported("an integer");
        }
        return Fail(fmt::format("the value of \"{}\" is {}, outside the 32-bit range", key_, number));
    }
    // Returns false so that a visit can store the reason and stop the parser in one statement.
    bool Fail(std::string_view reason) {
        failure_ = fmt::format("{}: {}", sourceName_, reason);
        return false;
    }

    std::size_t inputSize_;
    std::string_view sourceName_;
    const TypedMapReader::EntryHandler& onEntry_;
    const TypedMapReader::SizeHandler& onSize_;
    std::string failure_;
    std::string key_;
    std::size_t entry_ = 0;
    Place place_ = Place::Top;
};

}  // namespace

Result<void> TypedMapReader::Read(std::string_view bytes, std::string_view sourceName,
                                  const EntryHandler& onEntry, const SizeHandler& onSize) {
    if (bytes.empty()) {
        return Error::Corrupt(fmt::format("{}: is empty", sourceName));
    }
    MapVisitor visitor(bytes, sourceName, onEntry, onSize);
    std::size_t offset = 0;
    if (!msgpack::parse(bytes.data(), bytes.size(), offset, visitor)) {
        // Keeps the error message from being blank if the parse stops with no reason stored.
        if (visitor.Failure().empty()) {
            return Error::Corrupt(fmt::format("{}: is not a saved map", sourceName));
        }
        return Error::Corrupt(visitor.Failure());
    }
    // The parser leaves `offset` just past the map: if that is 10 in a 12-byte input, the error
    // says "2 bytes after the map".
    if (offset != bytes.size()) {
        return Error::Corrupt(fmt::format("{}: {} {} after the map", sourceName, bytes.size() - offset,
                                          bytes.size() - offset == 1 ? "byte" : "bytes"));
    }
    return {};
}

}  // namespace Engine
