#pragma once

// Only the json module's own .cpp files include this: it brings in the parser's large header.

#include <simdjson.h>

#include <bit>
#include <cstddef>
#include <type_traits>

#include "engine/json/JsonValue.h"

namespace Engine {

// The DOM handles (element, object and array iterators) each hold exactly one tape reference, a document
// pointer and a tape index, behind a private constructor. Our values keep those two fields opaquely, and
// std::bit_cast turns them back into a handle: well-defined for trivially copyable types of the same size,
// and standard layout puts the one member at offset 0. These checks fail the build if a parser upgrade
// changes that shape.
static_assert(simdjson::SIMDJSON_VERSION_MAJOR == 3,
              "the handle layout below was checked against simdjson 3");
static_assert(std::is_same_v<decltype(simdjson::internal::tape_ref::doc), const simdjson::dom::document*>);
static_assert(std::is_same_v<decltype(simdjson::internal::tape_ref::json_index), std::size_t>);
static_assert(std::is_trivially_copyable_v<simdjson::internal::tape_ref>);

template <class Handle>
concept TapeHandle = std::is_trivially_copyable_v<Handle> && std::is_standard_layout_v<Handle> &&
                     sizeof(Handle) == sizeof(simdjson::internal::tape_ref);
static_assert(TapeHandle<simdjson::dom::element>);
static_assert(TapeHandle<simdjson::dom::object::iterator>);
static_assert(TapeHandle<simdjson::dom::array::iterator>);

// std::bit_cast where the standard library has it, else the compiler's own (libc++ 13 lacks it).
template <class To, class From>
To BitCast(const From& from) {
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

class JsonValueAccess {
public:
    template <TapeHandle Handle>
    static Handle ToHandle(const void* document, std::size_t tapeIndex) {
        return BitCast<Handle>(
            simdjson::internal::tape_ref(static_cast<const simdjson::dom::document*>(document), tapeIndex));
    }
    template <TapeHandle Handle>
    static simdjson::internal::tape_ref ToTape(const Handle& handle) {
        return BitCast<simdjson::internal::tape_ref>(handle);
    }

    static simdjson::dom::element Element(const JsonValue& value) {
        return ToHandle<simdjson::dom::element>(value.document_, value.tapeIndex_);
    }
    static JsonValue Value(const simdjson::dom::element& element) {
        simdjson::internal::tape_ref tape = ToTape(element);
        JsonValue value;
        value.document_ = tape.doc;
        value.tapeIndex_ = tape.json_index;
        return value;
    }

    template <class Iterator, class DomIterator>
    static Iterator MakeIterator(const DomIterator& position) {
        simdjson::internal::tape_ref tape = ToTape(position);
        Iterator iterator;
        iterator.document_ = tape.doc;
        iterator.tapeIndex_ = tape.json_index;
        return iterator;
    }
    template <class DomIterator, class Iterator>
    static DomIterator DomPosition(const Iterator& iterator) {
        return ToHandle<DomIterator>(iterator.document_, iterator.tapeIndex_);
    }
};

}  // namespace Engine
