/*
 * Turns a request body into an AnalyticsBatch or an error for the first thing out of shape. Parse
 * checks the JSON, then the batch's own members, then the items in order, and returns at the first
 * stage that fails, so no half-filled batch gets out. Reader makes this short: its getters return
 * a value even on failure and note the problem, which lets Parse read several members and check
 * Problem once.
 */
#include "tools/devserver/AnalyticsBatch.h"

#include <algorithm>
#include <utility>

#include "engine/json/JsonDocument.h"

namespace Tools {
namespace {

// The error text in Parse spells this number out, so the two must change together.
constexpr std::size_t MaxItems = 100;

using Engine::JsonValue;

// Batch ids must be lowercase; item ids may also use A to F.
bool IsHexId(std::string_view text, bool lowercaseOnly) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [lowercaseOnly](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') ||
                      (!lowercaseOnly && c >= 'A' && c <= 'F');
           });
}

// Reads the members of one object, remembering the first one out of shape; `where` prefixes the message.
class Reader {
public:
    Reader(JsonValue object, std::string where) : object_(object), where_(std::move(where)) {}

    std::string Text(std::string_view key) {
        const JsonValue value = object_[key];
        if (!value.IsString() || value.GetString().empty()) {
            Fail(key, "is not a non-empty string");
        }
        return std::string(value.GetString());
    }
    // A missing id fails in Text and again here; Fail keeps the first message, "is not a non-empty
    // string".
    std::string Id(std::string_view key, bool lowercaseOnly) {
        std::string id = Text(key);
        if (!IsHexId(id, lowercaseOnly)) {
            Fail(key, lowercaseOnly ? "is not 32 lowercase hex digits" : "is not 32 hex digits");
        }
        return id;
    }
    // A fraction such as 1.5 or a text such as "now" is a failure; the 0 returned then is only a
    // filler.
    std::int64_t WholeNumber(std::string_view key) {
        const auto number = object_[key].GetInt64();
        if (!number) {
            Fail(key, "is not a whole number");
        }
        return number.value_or(0);
    }
    JsonValue Object(std::string_view key) {
        const JsonValue value = object_[key];
        if (!value.IsObject()) {
            Fail(key, "is not an object");
        }
        return value;
    }
    // Whole numbers are tried before doubles, so 10 stays an integer and 1.5 becomes a double.
    std::variant<std::int64_t, double, std::string> NumberOrText(std::string_view key) {
        const JsonValue value = object_[key];
        if (value.IsString()) {
            return std::string(value.GetString());
        }
        if (const auto whole = value.GetInt64()) {
            return *whole;
        }
        if (const auto number = value.GetDouble()) {
            return *number;
        }
        Fail(key, "is not a number or a string");
        return std::int64_t{0};
    }
    // Later problems are dropped, so the order in which members are read decides which one is
    // reported.
    void Fail(std::string_view key, std::string_view problem) {
        if (problem_.empty()) {
            problem_ = where_ + "\"" + std::string(key) + "\" " + std::string(problem);
        }
    }
    const std::string& Problem() const { return problem_; }

private:
    JsonValue object_;
    std::string where_;
    std::string problem_;
};

}  // namespace

Engine::Result<AnalyticsBatch> AnalyticsBatch::Parse(std::string_view body) {
    auto parsed = Engine::JsonDocument::Parse(body, "body");
    if (!parsed) {
        return parsed.Failure();
    }
    const JsonValue root = parsed.Value()->Root();
    if (!root.IsObject()) {
        return Engine::Error::Corrupt("body: not a JSON object");
    }
    AnalyticsBatch batch;
    // With an empty prefix, messages start at the member's name: "sent_at" is not a whole number.
    Reader reader(root, "");
    batch.batchId = reader.Id("batch_id", true);
    batch.sentAt = reader.WholeNumber("sent_at");
    const JsonValue items = root["items"];
    if (!items.IsArray()) {
        reader.Fail("items", "is not an array");
    } else if (items.Size() > MaxItems) {
        reader.Fail("items", "holds more than 100 items");
    }
    // Must come before the loop, which relies on items being an array of at most MaxItems
    // elements.
    if (!reader.Problem().empty()) {
        return Engine::Error::Corrupt(reader.Problem());
    }
    std::size_t index = 0;
    for (const JsonValue item : items.GetElements()) {
        // The index advances for every item, so a bad second one is named "items[1]: ".
        const std::string where = "items[" + std::to_string(index++) + "]: ";
        if (!item.IsObject()) {
            return Engine::Error::Corrupt(where + "not an object");
        }
        // Braced initialisers run in order, so the first member out of shape is the one reported.
        Reader itemReader(item, where);
        const std::string_view kind = item["kind"].GetString();
        if (kind == "event") {
            // The event is added before its problems are checked. That does no harm, because the
            // return below discards the whole batch.
            batch.events.push_back({.id = itemReader.Id("id", false),
                                    .name = itemReader.Text("name"),
                                    .properties = itemReader.Object("properties").CompactJson(),
                                    .time = itemReader.WholeNumber("time")});
        } else if (kind == "user_property") {
            batch.operations.push_back({.id = itemReader.Id("id", false),
                                        .operation = itemReader.Text("operation"),
                                        .property = itemReader.Text("property"),
                                        .value = itemReader.NumberOrText("value"),
                                        .time = itemReader.WholeNumber("time")});
        } else {
            itemReader.Fail("kind", "is neither \"event\" nor \"user_property\"");
        }
        if (!itemReader.Problem().empty()) {
            return Engine::Error::Corrupt(itemReader.Problem());
        }
    }
    return batch;
}

}  // namespace Tools
