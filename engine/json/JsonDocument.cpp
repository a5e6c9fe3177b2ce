#include "engine/json/JsonDocument.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "engine/json/JsonTextPosition.h"
#include "engine/json/detail/JsonValueAccess.h"

namespace Engine {

static_assert(JsonDocument::readAheadRoom == simdjson::SIMDJSON_PADDING);

struct JsonDocument::Storage {
    simdjson::dom::document document;
};

namespace {

// Where the slower parser stopped, and why. It is only consulted once the fast one has refused the text,
// since the fast one reports no position.
class ErrorLocator final : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& error) override {
        failed = true;
        byteOffset = position;
        reason = error.what();
        return false;
    }

    bool failed = false;
    std::size_t byteOffset = 0;
    std::string reason;
};

// nlohmann's message carries an id and its own byte-based position ("[json.exception.parse_error.101] parse
// error at line 1, column 5: syntax error ..."): keep only the words after them.
std::string PlainReason(std::string_view message) {
    if (message.starts_with('[')) {
        message.remove_prefix(std::min(message.find("] ") + 2, message.size()));
    }
    if (message.starts_with("parse error")) {
        message.remove_prefix(std::min(message.find(": ") + 2, message.size()));
    }
    return std::string(message);
}

// Refusals of the fast parser that the slower one accepts, so that no position is known for them.
std::string_view UnlocatedReason(simdjson::error_code code) {
    switch (code) {
        case simdjson::NUMBER_ERROR:
            return "a number is too large";
        case simdjson::DEPTH_ERROR:
            return "values are nested too deeply";
        case simdjson::CAPACITY:
            return "the document is too large";
        case simdjson::MEMALLOC:
            return "out of memory";
        default:
            return simdjson::error_message(code);
    }
}

Error ParseError(std::string_view text, std::string_view sourceName, simdjson::error_code code) {
    ErrorLocator locator;
    nlohmann::json::sax_parse(text.begin(), text.end(), &locator);
    if (!locator.failed) {
        if (const std::size_t deep = JsonTextPosition::DeeperThan(text, JsonDocument::maximumNesting);
            code == simdjson::DEPTH_ERROR && deep != std::string_view::npos) {
            return Error::Corrupt(fmt::format("{}: {}: values are nested deeper than {}", sourceName,
                                              JsonTextPosition::Describe(text, deep),
                                              JsonDocument::maximumNesting));
        }
        return Error::Corrupt(fmt::format("{}: {}", sourceName, UnlocatedReason(code)));
    }
    // The reported offset is just past the character that stopped the parser.
    return Error::Corrupt(
        fmt::format("{}: {}: {}", sourceName,
                    JsonTextPosition::Describe(text, locator.byteOffset == 0 ? 0 : locator.byteOffset - 1),
                    PlainReason(locator.reason)));
}

}  // namespace

std::optional<std::size_t> JsonDocument::SyntaxErrorOffset(std::string_view text) {
    ErrorLocator locator;
    nlohmann::json::sax_parse(text.begin(), text.end(), &locator);
    if (!locator.failed) {
        return std::nullopt;
    }
    // The reported offset is just past the character that stopped the parser.
    return locator.byteOffset == 0 ? 0 : locator.byteOffset - 1;
}

Result<std::shared_ptr<const JsonDocument>> JsonDocument::Parse(std::string_view text,
                                                                std::string_view sourceName,
                                                                std::size_t readableAfter) {
    // Editors on some systems start UTF-8 files with a byte-order mark, which is not JSON.
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(ByteOrderMark)) {
        text.remove_prefix(ByteOrderMark.size());
    }
    // The parser reads up to SIMDJSON_PADDING bytes past the end of what it is given, so it is only ever
    // given a buffer allocated with that much room: the caller's own when it has the room, else a copy (on a
    // large story the copy's fresh pages cost about as much as the parse itself).
    std::optional<simdjson::padded_string> copy;
    simdjson::padded_string_view padded;
    if (readableAfter >= readAheadRoom) {
        padded = simdjson::padded_string_view(text, text.size() + readableAfter);
    } else {
        padded = copy.emplace(text);
    }
    // A parser of its own: its working buffers (about five bytes per byte of text) go away with it,
    // instead of staying allocated for the rest of the run after the one large story load.
    simdjson::dom::parser parser;
    if (auto error = parser.allocate(padded.size(), maximumNesting)) {
        return Error::Corrupt(fmt::format("{}: {}", sourceName, UnlocatedReason(error)));
    }
    auto storage = std::make_unique<Storage>();
    if (auto error =
            parser.parse_into_document(storage->document, padded.data(), padded.size(), false).error()) {
        return ParseError(text, sourceName, error);
    }
    return std::shared_ptr<const JsonDocument>(new JsonDocument(std::move(storage)));
}

JsonDocument::JsonDocument(std::unique_ptr<Storage> storage) : storage_(std::move(storage)) {}

JsonDocument::~JsonDocument() = default;

JsonValue JsonDocument::Root() const {
    return JsonValueAccess::Value(storage_->document.root());
}

}  // namespace Engine
