#include "engine/json/JsonTextPosition.h"

#include <fmt/format.h>

#include <algorithm>

namespace Engine {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The closing quote of the string that opens at `open`; the last byte of an unterminated one.
std::size_t StringEnd(std::string_view text, std::size_t open) {
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '"') {
            return i;
        }
    }
    return text.size() - 1;
}

// Where the value of the top-level member `key` begins, and, when it is an array, where each element does.
struct Member {
    std::size_t value = std::string_view::npos;
    std::vector<std::size_t> elements;
};

Member MemberOf(std::string_view text, std::string_view key) {
    Member member;
    std::vector<std::size_t>& elements = member.elements;
    std::size_t depth = 0;
    char previous = 0;        // the last byte outside strings and white space, a string counting as '"'
    bool keyMatches = false;  // the last key of the top-level object was `key`
    bool inArray = false;     // inside that key's array
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsSpace(c)) {
            continue;
        }
        const bool startsValue = c != ']' && c != '}' && c != ',' && c != ':';
        if (depth == 1 && keyMatches && previous == ':' && member.value == std::string_view::npos) {
            member.value = i;
        }
        if (inArray && depth == 2 && startsValue && (previous == '[' || previous == ',')) {
            elements.push_back(i);
        }
        if (c == '"') {
            const std::size_t end = StringEnd(text, i);
            if (depth == 1 && (previous == '{' || previous == ',')) {
                keyMatches = text.substr(i + 1, end - i - 1) == key;
            }
            i = end;
            previous = '"';
            continue;
        }
        if (c == '[' || c == '{') {
            ++depth;
            inArray = inArray || (c == '[' && depth == 2 && previous == ':' && keyMatches);
        } else if (c == ']' || c == '}') {
            if (inArray && depth == 2) {
                return member;
            }
            depth -= depth > 0 ? 1 : 0;
        }
        previous = c;
    }
    return member;
}

}  // namespace

std::string JsonTextPosition::Describe(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {  // not a UTF-8 continuation byte
            ++column;
        }
    }
    return fmt::format("line {}, column {}", line, column);
}

std::vector<std::size_t> JsonTextPosition::ElementsOfMember(std::string_view text, std::string_view key) {
    return MemberOf(text, key).elements;
}

std::size_t JsonTextPosition::ValueOfMember(std::string_view text, std::string_view key) {
    return MemberOf(text, key).value;
}

std::size_t JsonTextPosition::DeeperThan(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            i = StringEnd(text, i);
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                return i;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

}  // namespace Engine
