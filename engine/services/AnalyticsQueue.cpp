#include "engine/services/AnalyticsQueue.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <utility>

#include "engine/base/Log.h"
#include "engine/json/JsonDocument.h"
#include "engine/save/FileSystem.h"

namespace Engine {
namespace {

bool IsBatchId(std::string_view id) {
    return id.size() == 32 &&
           std::ranges::all_of(id, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The items of `array` as compact JSON, or false when it is not an array of objects.
bool ReadItems(JsonValue array, std::vector<std::string>& out) {
    if (!array.IsArray()) {
        return false;
    }
    for (JsonValue item : array.GetElements()) {
        if (!item.IsObject()) {
            return false;
        }
        out.push_back(item.CompactJson());
    }
    return true;
}

void AppendItems(std::string& text, auto begin, auto end) {
    text += '[';
    for (auto item = begin; item != end; ++item) {
        if (item != begin) {
            text += ',';
        }
        text += *item;
    }
    text += ']';
}

}  // namespace

AnalyticsQueue::AnalyticsQueue(FileSystem& files, std::string path) : files_(files), path_(std::move(path)) {
    if (auto read = Read(); !read) {
        Log::Error("Analytics: the queue {} cannot be read, so it starts empty: {}", path_,
                   read.ErrorMessage());
        batch_.reset();
        items_.clear();
    }
}

Result<void> AnalyticsQueue::Read() {
    auto bytes = files_.ReadFile(path_);
    if (!bytes) {
        return bytes.Code() == ErrorCode::Absent ? Result<void>() : Result<void>(bytes.Failure());
    }
    auto parsed = JsonDocument::Parse(bytes.Value(), path_);
    if (!parsed) {
        return parsed.Failure();
    }
    const JsonValue root = parsed.Value()->Root();
    std::vector<std::string> items;
    if (!ReadItems(root["items"], items)) {
        return Error::Corrupt("\"items\" is not a list of items");
    }
    items_.assign(std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    if (const JsonValue batch = root["batch"]; !batch.IsMissing()) {
        Batch read{.id = std::string(batch["batch_id"].GetString()), .items = {}};
        if (!IsBatchId(read.id) || !ReadItems(batch["items"], read.items) || read.items.empty()) {
            return Error::Corrupt("\"batch\" is not a batch with an id and items");
        }
        batch_ = std::move(read);
    }
    return {};
}

void AnalyticsQueue::Push(std::string item) {
    items_.push_back(std::move(item));
    changed_ = true;
}

const AnalyticsQueue::Batch& AnalyticsQueue::Cut(std::string id, std::size_t maxItems) {
    assert(!batch_ && "a batch is cut only when none is on its way");
    const auto count = static_cast<std::ptrdiff_t>(std::min(maxItems, items_.size()));
    Batch batch{.id = std::move(id), .items = {}};
    batch.items.assign(std::make_move_iterator(items_.begin()),
                       std::make_move_iterator(items_.begin() + count));
    items_.erase(items_.begin(), items_.begin() + count);
    batch_ = std::move(batch);
    changed_ = true;
    return *batch_;
}

void AnalyticsQueue::DropBatch() {
    batch_.reset();
    changed_ = true;
}

std::size_t AnalyticsQueue::Size() const {
    return items_.size() + (batch_ ? batch_->items.size() : 0);
}

Result<void> AnalyticsQueue::Save() {
    if (!changed_) {
        return {};
    }
    std::string text = "{";
    if (batch_) {
        text += R"("batch":{"batch_id":")" + batch_->id + R"(","items":)";
        AppendItems(text, batch_->items.begin(), batch_->items.end());
        text += "},";
    }
    text += R"("items":)";
    AppendItems(text, items_.begin(), items_.end());
    text += "}";
    auto written = files_.WriteFileAtomic(path_, text);
    if (written) {
        changed_ = false;
    }
    return written;
}

}  // namespace Engine
