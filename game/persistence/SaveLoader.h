#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/app/DataFolder.h"
#include "engine/base/Result.h"
#include "engine/base/SessionContext.h"
#include "game/persistence/Value.h"

namespace Game {

// The kinds a value can be asked for: one of the three stored kinds, or Value for "whatever it holds".
template <class T>
concept SavedKind = std::is_same_v<T, std::string> || std::is_same_v<T, std::int32_t> ||
    std::is_same_v<T, bool> || std::is_same_v<T, Value>;

// The player's saved progress. The store is one map for the whole session, reached through the class; a
// SaveLoader object only moves it between memory and the file "savedGame.gd" in the data folder. Each
// session (SessionContext) has its own store, empty until something is put in or loaded.
class SaveLoader {
public:
    // Where the store came from after a successful Load.
    enum class Source { SavedFile, StartData };

    static constexpr std::string_view FileName = "savedGame.gd";

    // The folder must outlive this object.
    explicit SaveLoader(Engine::DataFolder& dataFolder) : dataFolder_(dataFolder) {}

    // Sets the entry, whatever kind it held before.
    static void AddToSavedData(std::string_view key, Value value);
    // True and the stored value when `key` holds a value of kind T (any value when T is Value). Otherwise
    // false and T's default: "", 0 or false. Nothing is converted: the text "5" is no integer, and none is
    // no text, integer or boolean.
    template <SavedKind T>
    static bool TryGetFromSavedData(std::string_view key, T& value);
    // The current store itself, not a copy. Load and RemoveData put a new map in its place; a holder of
    // this pointer keeps the map it got.
    static SharedValueMap GetFromSavedData() { return Store(); }

    // Fills the store from the saved file, or with the start data when there is none. A file that is there
    // but cannot be read is renamed aside (".unreadable", numbered when taken), the error is logged, and
    // the store becomes the start data; the failed Result says so (Unreadable, or Corrupt when the file
    // holds no saved map), and the game can go on with it.
    Engine::Result<Source> Load();
    // Writes the whole store to the saved file in one atomic step; on failure the previous file stays as it
    // was and the error, naming the file and the reason, is logged and returned.
    Engine::Result<void> Save() const;
    // A new map with the entries of a new game; the store is not changed.
    ValueMap GetStartData() const;
    // Replaces the store with the start data; the file is not touched.
    void RemoveData();

private:
    // The running session's store: inline, as resolution asks for values many times per passage.
    struct SavedData {
        SharedValueMap store = std::make_shared<ValueMap>();
    };
    static SharedValueMap& Store() { return Engine::SessionContext::Current().Get<SavedData>().store; }
    std::string SavedFilePath() const;
    // Renames an unreadable saved file out of the way; says where it went, for the log.
    std::string KeepAside(const std::string& path) const;

    Engine::DataFolder& dataFolder_;
};

template <SavedKind T>
bool SaveLoader::TryGetFromSavedData(std::string_view key, T& value) {
    const Value* found = Store()->Find(key);
    if constexpr (std::is_same_v<T, Value>) {
        if (found != nullptr) {
            value = *found;
            return true;
        }
    } else if (const T* typed = found != nullptr ? std::get_if<T>(found) : nullptr) {
        value = *typed;
        return true;
    }
    value = T{};
    return false;
}

}  // namespace Game
