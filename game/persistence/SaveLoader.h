#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/app/DataFolder.h"
#include "engine/app/Settings.h"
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
    enum class Source { SavedFile, Backup, StartData };

    static constexpr std::string_view FileName = "savedGame.gd";
    // The saved file as it was before the latest save.
    static constexpr std::string_view BackupFileName = "savedGame.gd.bak";
    // The setting that caps the saved file's size, in whole megabytes.
    static constexpr std::string_view SizeLimitSetting = "saved_game_size_limit_mb";

    // The folder must outlive this object. A saved file over `sizeLimit` bytes is not read.
    explicit SaveLoader(Engine::DataFolder& dataFolder,
                        std::uint64_t sizeLimit = Engine::FileSystem::DefaultSizeLimit)
        : dataFolder_(dataFolder), sizeLimit_(sizeLimit) {}
    // The size limit that the settings give; a value that is no whole number above 0 is logged and the
    // default is used.
    static std::uint64_t SizeLimit(const Engine::Settings& settings);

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

    // Fills the store from the saved file, or with the start data when there is none. A file that was read
    // whole but holds no saved map is renamed aside (".unreadable", numbered when taken) and the backup is
    // loaded in its place, or else the start data; this is logged, and without a usable backup the failed
    // Result (Corrupt) says so while the game can go on with the start data. A file that cannot be read
    // at all (a failing disk, no descriptors left, anything but a regular file, over the size limit) is
    // left where it is for a later start, logged, and fails as Unreadable or Refused with an empty store:
    // the game must not go on and save over it.
    Engine::Result<Source> Load();
    // Writes the whole store to the saved file in one atomic step, keeping the file it replaces as the
    // backup; on failure the previous file stays as it was and the error, naming the file and the reason,
    // is logged and returned.
    Engine::Result<void> Save() const;
    // Whether the latest Save of this session failed, for a caller that reports it after the fact.
    static bool LatestSaveFailed() { return Data().latestSaveFailed; }
    // A new map with the entries of a new game; the store is not changed.
    ValueMap GetStartData() const;
    // Replaces the store with the start data; the file is not touched.
    void RemoveData();

private:
    // The running session's store: inline, as resolution asks for values many times per passage.
    struct SavedData {
        SharedValueMap store = std::make_shared<ValueMap>();
        bool latestSaveFailed = false;
        // Keys already reported as holding another kind than asked for: once each is enough.
        std::set<std::string, std::less<>> wrongKindReported;
    };
    static SavedData& Data() { return Engine::SessionContext::Current().Get<SavedData>(); }
    static SharedValueMap& Store() { return Data().store; }
    // Logs, once per key and session, that a value was asked for as another kind than it holds.
    static void ReportWrongKind(std::string_view key, const Value& found, std::string_view requested);
    std::string SavedFilePath() const;
    // Reads and decodes one saved file.
    Engine::Result<SharedValueMap> ReadStore(const std::string& path) const;
    // Renames an unreadable saved file out of the way; says where it went, for the log.
    std::string KeepAside(const std::string& path) const;

    Engine::DataFolder& dataFolder_;
    std::uint64_t sizeLimit_;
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
    } else if (found != nullptr && !std::holds_alternative<std::monostate>(*found)) {
        ReportWrongKind(key, *found,
                        std::is_same_v<T, std::string> ? "text"
                        : std::is_same_v<T, bool>      ? "a boolean"
                                                       : "an integer");
    }
    value = T{};
    return false;
}

}  // namespace Game
