#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// A read-only reference to one value inside a parsed JsonDocument. It is as cheap to copy as a pointer and
// stays valid while its document lives. A member or element that does not exist reads as the missing value,
// which behaves as empty everywhere: no text, no members, no elements.
class JsonValue {
public:
    enum class Kind { Missing, Null, Bool, Number, String, Array, Object };
    struct Member;
    class MemberIterator;
    class Members;
    class ElementIterator;
    class Elements;

    JsonValue() = default;  // the missing value

    Kind GetKind() const;
    bool IsMissing() const { return GetKind() == Kind::Missing; }
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsBool() const { return GetKind() == Kind::Bool; }
    bool IsNumber() const { return GetKind() == Kind::Number; }
    bool IsString() const { return GetKind() == Kind::String; }
    bool IsArray() const { return GetKind() == Kind::Array; }
    bool IsObject() const { return GetKind() == Kind::Object; }

    // The first member named `key` (document order); missing when this is not an object or has no such
    // member.
    JsonValue operator[](std::string_view key) const;
    // Element `index` of an array; missing when out of range or not an array.
    JsonValue operator[](std::size_t index) const;
    // Members of an object or elements of an array; 0 for everything else.
    std::size_t Size() const;

    // The string itself; empty for every other kind.
    std::string_view GetString() const;
    bool GetBool() const;  // false unless a JSON true
    // A number that is a whole number fitting 64 bits; nullopt otherwise (1.5, strings, ...).
    std::optional<std::int64_t> GetInt64() const;
    std::optional<double> GetDouble() const;  // any number

    // The text form the story engine compares and stores: a string is itself, a number its invariant decimal
    // text ("100", "-50", "1.5"), true and false are "True" and "False", null, arrays and objects are empty.
    std::string TextForm() const;
    // Appends the text form to `text`, sparing the copy that TextForm would make first.
    void AppendTextForm(std::string& text) const;
    // Whether the text form is `text`, which spares building it to compare.
    bool HasTextForm(std::string_view text) const;
    // Compact JSON text of the value ("\"abc\"", "[1,2]"); empty for the missing value.
    std::string CompactJson() const;

    // Identity, not content: true when both refer to the very same node of the same document.
    bool SameNode(const JsonValue& other) const;

    // Members of an object in document order (duplicates kept); empty for every other kind.
    Members GetMembers() const;
    // Elements of an array in order; empty for every other kind.
    Elements GetElements() const;

private:
    friend class JsonDocument;
    friend class JsonValueAccess;
    // The parser's own element handle (a document pointer and a tape position), kept opaque so that the
    // parser's large header stays out of every file that only reads values.
    const void* document_ = nullptr;
    std::size_t tapeIndex_ = 0;
};

struct JsonValue::Member {
    std::string_view key;
    JsonValue value;
};

class JsonValue::MemberIterator {
public:
    using difference_type = std::ptrdiff_t;
    using value_type = Member;
    Member operator*() const;
    MemberIterator& operator++();
    MemberIterator operator++(int) {
        MemberIterator copy = *this;
        ++*this;
        return copy;
    }
    bool operator==(const MemberIterator& other) const { return tapeIndex_ == other.tapeIndex_; }

private:
    friend class JsonValue;
    friend class JsonValueAccess;
    const void* document_ = nullptr;
    std::size_t tapeIndex_ = 0;
};

class JsonValue::Members {
public:
    MemberIterator begin() const { return begin_; }
    MemberIterator end() const { return end_; }

private:
    friend class JsonValue;
    MemberIterator begin_;
    MemberIterator end_;
};

class JsonValue::ElementIterator {
public:
    using difference_type = std::ptrdiff_t;
    using value_type = JsonValue;
    JsonValue operator*() const;
    ElementIterator& operator++();
    ElementIterator operator++(int) {
        ElementIterator copy = *this;
        ++*this;
        return copy;
    }
    bool operator==(const ElementIterator& other) const { return tapeIndex_ == other.tapeIndex_; }

private:
    friend class JsonValue;
    friend class JsonValueAccess;
    const void* document_ = nullptr;
    std::size_t tapeIndex_ = 0;
};

class JsonValue::Elements {
public:
    ElementIterator begin() const { return begin_; }
    ElementIterator end() const { return end_; }

private:
    friend class JsonValue;
    ElementIterator begin_;
    ElementIterator end_;
};

}  // namespace Engine
