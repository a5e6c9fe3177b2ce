/*
 * Serves the contents of a hand-edited JSON file, falling back to the last version that was valid.
 * Current reads the file, compares it with what it saw last time, and only on a change has
 * ValuesJson check and compact it. The remembered state and the result are shared between
 * requests, so one mutex covers the whole of Current.
 */
#include "tools/devserver/RemoteValuesFile.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Result.h"
#include "engine/json/JsonDocument.h"

namespace Tools {
namespace {

Engine::Result<std::string> ReadWhole(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return Engine::Error::Unreadable(path.string() + ": cannot be read");
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The values as compact JSON, or why the text is not an object of scalars.
Engine::Result<std::string> ValuesJson(std::string_view text, const std::string& sourceName) {
    auto parsed = Engine::JsonDocument::Parse(text, sourceName);
    if (!parsed) {
        return parsed.Failure();
    }
    const Engine::JsonValue root = parsed.Value()->Root();
    if (!root.IsObject()) {
        return Engine::Error::Corrupt(sourceName + ": not a JSON object");
    }
    for (const auto& member : root.GetMembers()) {
        // One unsuitable member refuses the whole file, so values are never half updated: {"a": 1,
        // "b": [2]} leaves the earlier "a" in place too. A null is refused as well.
        if (!member.value.IsString() && !member.value.IsNumber() && !member.value.IsBool()) {
            return Engine::Error::Corrupt(sourceName + ": \"" + std::string(member.key) +
                                          "\" is not a string, number or boolean");
        }
    }
    return root.CompactJson();
}

}  // namespace

RemoteValuesFile::RemoteValuesFile(std::filesystem::path path) : path_(std::move(path)) {}

std::string RemoteValuesFile::Current() {
    std::lock_guard lock(mutex_);
    auto text = ReadWhole(path_);
    const bool unreadable = !text.Ok();
    // Unreadable twice running counts as unchanged, as there is no text to compare. If the file
    // disappears and returns with the same text, the flag differs, so it is parsed and logged
    // again.
    if (seen_ && unreadable == seenUnreadable_ && (unreadable || text.Value() == seenText_)) {
        return goodJson_;
    }
    // Recorded before the text is checked, so a bad file is remembered too and its error isn't
    // logged on each request.
    seen_ = true;
    seenUnreadable_ = unreadable;
    seenText_ = unreadable ? std::string() : text.Value();
    auto values =
        unreadable ? Engine::Result<std::string>(text.Failure()) : ValuesJson(seenText_, path_.string());
    if (values) {
        // The only place goodJson_ changes, so a failure leaves the earlier values, or the initial
        // "{}", to be returned below.
        goodJson_ = std::move(values).Value();
        Engine::Log::Info("Remote values from {}: {}", path_.string(), goodJson_);
    } else {
        Engine::Log::Error("Keeping the last good remote values {}: {}", goodJson_, values.ErrorMessage());
    }
    return goodJson_;
}

}  // namespace Tools
