/*
 * Reads typed values, text forms and children out of a parsed document through simdjson's DOM. A
 * value is a document pointer with a tape index, which JsonValueAccess turns into a simdjson
 * element and back. A null document_ marks a missing value, and it is tested before an element is
 * made. A missing value or one of another type gives an empty result instead of an error, so
 * lookups can be chained without checks in between. The three text form methods share WithTextForm
 * and so agree on how a value is written.
 */
#include "engine/json/JsonValue.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/base/FloatChars.h"
#include "engine/json/detail/JsonValueAccess.h"

namespace Engine {

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

// The decimal text of an integer, written on the stack.
class IntegerText {
public:
    template <class Number>
    explicit IntegerText(Number number) {
        auto [end, error] = std::to_chars(buffer_.data(), buffer_.data() + buffer_.size(), number);
        size_ = static_cast<std::size_t>(end - buffer_.data());
    }
    // The view points into this object's own buffer, so it must not outlive it.
    std::string_view View() const { return {buffer_.data(), size_}; }

private:
    // The longest 64-bit integers, such as -9223372036854775808, take 20 characters, so the
    // conversion always fits and its error is not looked at.
    std::array<char, 24> buffer_{};
    std::size_t size_ = 0;
};

// The invariant text of a double as the game's data expects it: the shortest digits that read back to the
// same double, in plain notation for decimal exponents from -4 to 14 ("0.0001", "100000000000000"),
// otherwise in scientific notation with a signed exponent of at least two digits ("1E-05", "1.5E+20").
std::string DoubleText(double number) {
    // Both zeros compare equal to 0.0, so only the sign bit tells "-0" from "0".
    if (number == 0.0) {
        return std::signbit(number) ? "-0" : "0";
    }
    std::array<char, 40> buffer{};
    auto [end, error] = ScientificToChars(buffer.data(), buffer.data() + buffer.size(), number);
    // "-d.ddde-XX": split into the sign, the significant digits and the exponent.
    std::string_view scientific(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    bool negative = scientific.front() == '-';
    if (negative) {
        scientific.remove_prefix(1);
    }
    // Without the point, the digits and the exponent describe the number: 1234.5 comes as
    // 1.2345e+03 and gives digits "12345" and exponent 3, the first digit standing for thousands.
    std::size_t exponentAt = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(0, exponentAt)) {
        if (c != '.') {
            digits += c;
        }
    }
    int exponent = 0;
    std::string_view exponentText = scientific.substr(exponentAt + 1);
    if (exponentText.starts_with('+')) {
        exponentText.remove_prefix(1);  // from_chars takes a minus sign only
    }
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

    std::string text = negative ? "-" : "";
    // 1.5e+20 has digits "15" and exponent 20 and becomes "1.5E+20"; a single digit gets no point,
    // and an exponent below 10 gets a leading zero, as in "1E-05".
    if (exponent <= -5 || exponent >= 15) {
        text += digits.front();
        if (digits.size() > 1) {
            text += '.';
            text.append(digits, 1);
        }
        text += exponent < 0 ? "E-" : "E+";
        int magnitude = std::abs(exponent);
        if (magnitude < 10) {
            text += '0';
        }
        text += IntegerText(magnitude).View();
    } else if (exponent < 0) {
        text += "0.";
        // One zero fewer than the exponent's size, since the first digit itself fills that place:
        // exponent -4 with digit "1" gives three zeros and "0.0001".
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
    } else {
        // Exponent 3 means four digits before the point, so "12345" is split into "1234.5". With
        // too few digits zeros fill up: 1e14 has one digit of fifteen and gets fourteen zeros.
        auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerDigits) {
            text += digits;
            text.append(integerDigits - digits.size(), '0');
        } else {
            text.append(digits, 0, integerDigits);
            text += '.';
            text.append(digits, integerDigits);
        }
    }
    return text;
}

// Hands the text form of `self` to `use` as a view that lasts for the call; only a double's text is built
// on the heap, a string is viewed where it is.
template <class Use>
auto WithTextForm(element self, Use&& use) {
    switch (self.type()) {
        case element_type::STRING:
            return use(self.get_string().value_unsafe());
        case element_type::BOOL:
            return use(std::string_view(self.get_bool().value_unsafe() ? "True" : "False"));
        case element_type::INT64:
            // The temporary IntegerText lives until the end of the full expression, so its view
            // holds during the call; `use` must not return anything that refers to the view.
            return use(IntegerText(self.get_int64().value_unsafe()).View());
        case element_type::UINT64:
            return use(IntegerText(self.get_uint64().value_unsafe()).View());
        case element_type::DOUBLE:
            return use(std::string_view(DoubleText(self.get_double().value_unsafe())));
        case element_type::ARRAY:
        case element_type::OBJECT:
        case element_type::NULL_VALUE:
            break;
    }
    // Arrays, objects and null have an empty text form, the same as a missing value.
    return use(std::string_view());
}

// simdjson saturates the element count kept on the tape at 24 bits; past that only walking counts.
constexpr std::size_t SaturatedCount = 0xFFFFFF;

template <class Container>
std::size_t CountOf(const Container& container) {
    std::size_t count = container.size();
    // A container of exactly this size is walked too, which gives the same count.
    if (count == SaturatedCount) {
        count = 0;
        for ([[maybe_unused]] auto item : container) {
            ++count;
        }
    }
    return count;
}

}  // namespace

JsonValue::Kind JsonValue::GetKind() const {
    if (document_ == nullptr) {
        return Kind::Missing;
    }
    switch (JsonValueAccess::Element(*this).type()) {
        case element_type::ARRAY:
            return Kind::Array;
        case element_type::OBJECT:
            return Kind::Object;
        case element_type::INT64:
        case element_type::UINT64:
        case element_type::DOUBLE:
            return Kind::Number;
        case element_type::STRING:
            return Kind::String;
        case element_type::BOOL:
            return Kind::Bool;
        case element_type::NULL_VALUE:
            return Kind::Null;
    }
    return Kind::Missing;
}

// Each simdjson getter returns an error code that counts as true on failure, so the chain stops
// before an unfilled object is searched. Members are compared in document order: the cost grows
// with their number, and a repeated key gives its first value.
JsonValue JsonValue::operator[](std::string_view key) const {
    simdjson::dom::object object;
    element member;
    if (document_ == nullptr || JsonValueAccess::Element(*this).get_object().get(object) ||
        object.at_key(key).get(member)) {
        return {};
    }
    return JsonValueAccess::Value(member);
}

// simdjson reaches an element by stepping from the start of the array, so a loop over indexes
// takes quadratic time; GetElements walks the array once.
JsonValue JsonValue::operator[](std::size_t index) const {
    simdjson::dom::array array;
    element item;
    if (document_ == nullptr || JsonValueAccess::Element(*this).get_array().get(array) ||
        array.at(index).get(item)) {
        return {};
    }
    return JsonValueAccess::Value(item);
}

// Counts members or elements; a string or other scalar has size 0.
std::size_t JsonValue::Size() const {
    if (document_ == nullptr) {
        return 0;
    }
    element self = JsonValueAccess::Element(*this);
    if (self.is_object()) {
        return CountOf(self.get_object().value_unsafe());
    }
    if (self.is_array()) {
        return CountOf(self.get_array().value_unsafe());
    }
    return 0;
}

// The view points into the document's storage and is valid only while the document lives. An empty
// string and a value that is no string give the same result; GetKind tells them apart.
std::string_view JsonValue::GetString() const {
    std::string_view text;
    if (document_ == nullptr || JsonValueAccess::Element(*this).get_string().get(text)) {
        return {};
    }
    return text;
}

// Nothing is converted: the number 1 and the string "true" both give false.
bool JsonValue::GetBool() const {
    bool flag = false;
    if (document_ == nullptr || JsonValueAccess::Element(*this).get_bool().get(flag)) {
        return false;
    }
    return flag;
}

std::optional<std::int64_t> JsonValue::GetInt64() const {
    if (document_ == nullptr) {
        return std::nullopt;
    }
    // An unsigned integer above 2^63 - 1 fails here and is no double either, so it ends as
    // nullopt.
    element self = JsonValueAccess::Element(*this);
    if (std::int64_t integer = 0; self.get_int64().get(integer) == simdjson::SUCCESS) {
        return integer;
    }
    // A whole number written with a fraction or an exponent ("100.0", "1e2") still counts.
    constexpr double Limit = 9223372036854775808.0;  // 2^63
    // The range is tested before the cast, which would be undefined outside it. The lower bound is
    // included because -2^63 fits, the upper one is not because 2^63 doesn't. 100.5 fails the
    // trunc test.
    if (double number = 0; self.is_double() && self.get_double().get(number) == simdjson::SUCCESS &&
                           std::trunc(number) == number && number >= -Limit && number < Limit) {
        return static_cast<std::int64_t>(number);
    }
    return std::nullopt;
}

// Integers are converted as well, so 5 gives 5.0; beyond 2^53 the result may be rounded.
std::optional<double> JsonValue::GetDouble() const {
    double number = 0;
    if (document_ == nullptr || JsonValueAccess::Element(*this).get_double().get(number)) {
        return std::nullopt;
    }
    return number;
}

std::string JsonValue::TextForm() const {
    if (document_ == nullptr) {
        return {};
    }
    return WithTextForm(JsonValueAccess::Element(*this),
                        [](std::string_view text) { return std::string(text); });
}

// Appends straight from the view, without a string in between except for doubles; a missing value
// leaves `text` as it was.
void JsonValue::AppendTextForm(std::string& text) const {
    if (document_ != nullptr) {
        WithTextForm(JsonValueAccess::Element(*this), [&](std::string_view form) { text.append(form); });
    }
}

// Compares with the text form, not with the spelling in the source: a number written 1.50 matches
// "1.5", and 1e2 matches "100".
bool JsonValue::HasTextForm(std::string_view text) const {
    if (document_ == nullptr) {
        return text.empty();
    }
    return WithTextForm(JsonValueAccess::Element(*this), [&](std::string_view form) { return form == text; });
}

// Unlike TextForm, this gives JSON: strings keep their quotes and escapes, null is "null", and
// arrays and objects are written with all they contain.
std::string JsonValue::CompactJson() const {
    if (document_ == nullptr) {
        return {};
    }
    return simdjson::to_string(JsonValueAccess::Element(*this));
}

// Compares places in the document, not contents: two equal strings at different places differ, and
// a missing value is not the same node even as itself.
bool JsonValue::SameNode(const JsonValue& other) const {
    return document_ != nullptr && document_ == other.document_ && tapeIndex_ == other.tapeIndex_;
}

// For a value that is no object, both ends keep their default state.
JsonValue::Members JsonValue::GetMembers() const {
    Members members;
    simdjson::dom::object object;
    if (document_ != nullptr &&
        JsonValueAccess::Element(*this).get_object().get(object) == simdjson::SUCCESS) {
        members.begin_ = JsonValueAccess::MakeIterator<MemberIterator>(object.begin());
        members.end_ = JsonValueAccess::MakeIterator<MemberIterator>(object.end());
    }
    return members;
}

JsonValue::Elements JsonValue::GetElements() const {
    Elements elements;
    simdjson::dom::array array;
    if (document_ != nullptr && JsonValueAccess::Element(*this).get_array().get(array) == simdjson::SUCCESS) {
        elements.begin_ = JsonValueAccess::MakeIterator<ElementIterator>(array.begin());
        elements.end_ = JsonValueAccess::MakeIterator<ElementIterator>(array.end());
    }
    return elements;
}

// The simdjson iterator is rebuilt from the stored position on each use. The key is a view into
// the document, like the strings.
JsonValue::Member JsonValue::MemberIterator::operator*() const {
    auto position = JsonValueAccess::DomPosition<simdjson::dom::object::iterator>(*this);
    return Member{position.key(), JsonValueAccess::Value(position.value())};
}

// simdjson steps over the whole value, nested content included, so the next position is the
// following member of the same object.
JsonValue::MemberIterator& JsonValue::MemberIterator::operator++() {
    auto position = JsonValueAccess::DomPosition<simdjson::dom::object::iterator>(*this);
    *this = JsonValueAccess::MakeIterator<MemberIterator>(++position);
    return *this;
}

JsonValue JsonValue::ElementIterator::operator*() const {
    return JsonValueAccess::Value(*JsonValueAccess::DomPosition<simdjson::dom::array::iterator>(*this));
}

// Steps past a nested array or object as one element, then stores the new position back.
JsonValue::ElementIterator& JsonValue::ElementIterator::operator++() {
    auto position = JsonValueAccess::DomPosition<simdjson::dom::array::iterator>(*this);
    *this = JsonValueAccess::MakeIterator<ElementIterator>(++position);
    return *this;
}

}  // namespace Engine
