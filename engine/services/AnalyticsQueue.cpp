/*
 * Holds the undelivered items in memory as JSON texts and mirrors them in one file shaped
 * {"batch":{"batch_id":"...","items":[...]},"items":[...]}, without the batch part when none is on
 * its way. Read merges the file into memory, at construction or, if that failed, when TakeWrite
 * next asks for it. Push, Cut and DropBatch change memory and set changed_; TakeWrite clears it
 * and packs the text into a function that can run elsewhere. That function shares nothing but the
 * File, whose mutex guards it, so the queue's own methods need one calling thread.
 */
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

// A stored id must be exactly 32 lowercase hex digits; one with capitals or dashes makes Read give
// up the whole file as corrupt.
bool IsBatchId(std::string_view id) {
    return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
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
        // On a later bad element `out` keeps what was added so far, so a caller must discard it
        // when the result is false.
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

AnalyticsQueue::AnalyticsQueue(FileSystem& files, std::string path)
    : file_(std::make_shared<File>(files, std::move(path))) {
    if (auto read = Read(); !read) {
        // A file that could not be read may be read later (a busy or failing disk): it is kept, and read
        // again before anything is written over it. One that was read and is no queue is given up.
        unread_ = read.Code() != ErrorCode::Corrupt;
        Log::Error("Analytics: the queue {} cannot be read, so it starts empty{}: {}", file_->path,
                   unread_ ? " and the file is kept until it can be" : "", read.ErrorMessage());
    }
}

bool AnalyticsQueue::ReadKeptFile() {
    if (!unread_) {
        return true;
    }
    auto read = Read();
    // A retry that finds the file absent or corrupt also clears the flag, since there is then
    // nothing left to preserve.
    unread_ = !read && read.Code() != ErrorCode::Corrupt;
    return !unread_;
}

Result<void> AnalyticsQueue::Read() {
    auto bytes = file_->files.ReadFile(file_->path);
    if (!bytes) {
        // No file is the normal first run: success, with nothing added.
        return bytes.Code() == ErrorCode::Absent ? Result<void>() : Result<void>(bytes.Failure());
    }
    auto parsed = JsonDocument::Parse(bytes.Value(), file_->path);
    if (!parsed) {
        return parsed.Failure();
    }
    const JsonValue root = parsed.Value()->Root();
    // Everything is parsed into locals first, so a corrupt file leaves the members as they were.
    std::vector<std::string> items;
    if (!ReadItems(root["items"], items)) {
        return Error::Corrupt("\"items\" is not a list of items");
    }
    std::optional<Batch> stored;
    if (const JsonValue batch = root["batch"]; !batch.IsMissing()) {
        Batch read{.id = std::string(batch["batch_id"].GetString()), .items = {}};
        if (!IsBatchId(read.id) || !ReadItems(batch["items"], read.items) || read.items.empty()) {
            return Error::Corrupt("\"batch\" is not a batch with an id and items");
        }
        stored = std::move(read);
    }
    // What was queued before this read comes after what the file kept; a batch cut meanwhile stays on its
    // way, and the file's own batch then waits as items (their ids still tell a replay).
    if (stored && batch_) {
        // With batch [a,b] and items [c] in the file, and batch [x] and items [d] in memory, the
        // items become [a,b,c,d] and [x] stays the batch.
        items.insert(items.begin(), std::make_move_iterator(stored->items.begin()),
                     std::make_move_iterator(stored->items.end()));
        stored.reset();
    }
    items_.insert(items_.begin(), std::make_move_iterator(items.begin()),
                  std::make_move_iterator(items.end()));
    if (stored) {
        batch_ = std::move(stored);
    }
    return {};
}

bool AnalyticsQueue::Push(std::string item, std::size_t maxWaiting) {
    // Items of the batch are not counted. With a limit of 3 and [a,b,c] waiting, pushing d leaves
    // [b,c,d] and returns false.
    const bool room = items_.size() < maxWaiting;
    if (!room) {
        items_.pop_front();
    }
    items_.push_back(std::move(item));
    changed_ = true;
    return room;
}

const AnalyticsQueue::Batch& AnalyticsQueue::Cut(std::string id, std::size_t maxItems) {
    assert(!batch_ && "a batch is cut only when none is on its way");
    // The minimum keeps the iterators below inside the deque: of 250 items with a limit of 100,
    // 100 are cut and 150 stay.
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

std::function<Result<void>()> AnalyticsQueue::TakeWrite() {
    // The refusal is returned as a write that fails, so callers handle it like a disk error;
    // changed_ is left alone here.
    if (!ReadKeptFile()) {
        return [path = file_->path]() -> Result<void> {
            return Error::Unreadable("the queue " + path + " is not written over while it cannot be read");
        };
    }
    // Cleared when the copy is taken, not when the write ends, so an item pushed meanwhile sets it
    // again and gets a write of its own.
    changed_ = false;
    return [file = file_, generation = ++generation_, text = Text()]() -> Result<void> {
        std::lock_guard lock(file->mutex);
        // If writes 4 and 5 are taken and 5 finishes first, `written` is 5 and 4 returns success
        // without touching the file.
        if (generation < file->written) {
            return {};
        }
        auto written = file->files.WriteFileAtomic(file->path, text);
        // A failed write does not advance `written`, so an older one still to run may yet save its
        // copy.
        if (written) {
            file->written = generation;
        }
        return written;
    };
}

Result<void> AnalyticsQueue::Save() {
    if (!changed_) {
        return {};
    }
    // Runs the write at once, but waits on the file's mutex if another thread is in the middle of
    // one.
    auto written = TakeWrite()();
    changed_ = !written;
    return written;
}

// Items and the id are inserted as they are, without escaping, so each item must already be valid
// JSON.
std::string AnalyticsQueue::Text() const {
    std::string text = "{";
    if (batch_) {
        text += R"("batch":{"batch_id":")" + batch_->id + R"(","items":)";
        AppendItems(text, batch_->items.begin(), batch_->items.end());
        text += "},";
    }
    text += R"("items":)";
    AppendItems(text, items_.begin(), items_.end());
    text += "}";
    return text;
}

}  // namespace Engine
