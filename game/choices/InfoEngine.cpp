/*
 * Turns the assignments written in an info passage's text into parallel key and value lists and a
 * keyed map. SetUpText gets the passages from LoaderInfo and hands each matching text to
 * Assignments. Assignments collects the keys first, then has LoadValue search the same text again
 * for the value of each.
 */
#include "game/choices/InfoEngine.h"

#include "engine/json/JsonValue.h"
#include "game/choices/LoaderInfo.h"
#include "game/choices/StringExtensions.h"

namespace Game {
namespace {

constexpr std::string_view assignmentStart = "(set: $";

}  // namespace

Engine::Task<Engine::Result<void>> InfoEngine::SetUpText(std::string nameLink) {
    value_.clear();
    indicator_.clear();
    values_ = {};
    if (!LoaderInfo::instance) {
        co_return Engine::Error::Absent("No info loader is in the scene to read \"" + nameLink + "\"");
    }
    auto passages = co_await LoaderInfo::instance->Load();
    if (!passages) {
        co_return passages.Failure();
    }
    for (Engine::JsonValue passage : passages.Value().GetElements()) {
        if (passage["name"].GetString() != nameLink) {
            continue;
        }
        Engine::JsonValue text = passage["text"];
        if (!text.IsString()) {
            co_return Engine::Error::Corrupt("The info passage \"" + nameLink + "\" has no \"text\"");
        }
        for (auto& [key, shown] : Assignments(text.GetString())) {
            // Copied, not moved, because TryAdd below still needs the value.
            value_.push_back(shown);
            indicator_.push_back(key);
            if (!values_.TryAdd(key, std::move(shown))) {
                co_return Engine::Error::Corrupt("The info passage \"" + nameLink + "\" assigns \"" + key +
                                                 "\" twice");
            }
        }
    }
    co_return Engine::Result<void>();
}

std::vector<std::pair<std::string, std::string>> InfoEngine::Assignments(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> assignments;
    for (std::string& key :
         StringExtensions::Substrings(text, assignmentStart, "=", StringComparison::OrdinalIgnoreCase)) {
        // The key search ignores the marker's case but LoadValue does not, so a lone "(SET: $gold=
        // 5)" yields the key "gold" with the value "0".
        std::string value = LoadValue(text, key).value_or("0");
        assignments.emplace_back(std::move(key), std::move(value));
    }
    return assignments;
}

std::optional<std::string> InfoEngine::LoadValue(std::string_view text, std::string_view valueType) {
    std::string marker(assignmentStart);
    // For the key "gold" the marker is "(set: $gold= ", so the space after the equals sign has to
    // be in the text.
    marker.append(valueType).append("= ");
    return StringExtensions::Slice(text, marker, ")");
}

}  // namespace Game
