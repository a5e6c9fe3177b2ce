/*
 * Holds the session's saved values in memory and moves them to and from the saved file. Load
 * decodes the file into a new map and puts that in the store; when the file cannot be used, the
 * error code decides between the start data, the backup and an empty store. Save encodes the whole
 * store first and only then writes the file. Changes made through AddToSavedData or RemoveData
 * stay in memory until the next Save. The store and the record of failures belong to the session,
 * not to a SaveLoader object.
 */
#include "game/persistence/SaveLoader.h"

#include <fmt/format.h>

#include <charconv>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/base/Log.h"
#include "engine/save/TypedMapReader.h"
#include "engine/save/TypedMapWriter.h"

namespace Game {

void SaveLoader::AddToSavedData(std::string_view key, Value value) {
    Store()->Set(key, std::move(value));
}

std::uint64_t SaveLoader::SizeLimit(const Engine::Settings& settings) {
    const std::string text = settings.Get(SizeLimitSetting);
    // An empty setting takes the default without a warning; only a text that fails the checks
    // below is logged.
    if (text.empty()) {
        return Engine::FileSystem::DefaultSizeLimit;
    }
    std::uint64_t megabytes = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), megabytes);
    constexpr std::uint64_t bytesPerMegabyte = 1024 * 1024;
    // The number must use up the whole text: "64" passes and gives 67108864 bytes, while "64MB"
    // stops at the M and "-5" does not parse as unsigned. The upper bound keeps the multiplication
    // below from wrapping round to a small limit.
    if (error != std::errc() || end != text.data() + text.size() || megabytes == 0 ||
        megabytes > std::numeric_limits<std::uint64_t>::max() / bytesPerMegabyte) {
        Engine::Log::Warning(
            "The setting {} is \"{}\", not a whole number of megabytes above 0; the saved game "
            "may hold up to {} MB",
            SizeLimitSetting, text, Engine::FileSystem::DefaultSizeLimit / bytesPerMegabyte);
        return Engine::FileSystem::DefaultSizeLimit;
    }
    return megabytes * bytesPerMegabyte;
}

void SaveLoader::ReportWrongKind(std::string_view key, const Value& found, std::string_view requested) {
    auto& reported = Data().wrongKindReported;
    if (reported.find(key) != reported.end()) {
        return;
    }
    // Only the key is remembered, so asking for it later as yet another kind is not logged either.
    reported.emplace(key);
    // TryGetFromSavedData does not report an entry that holds none, which leaves a JSON sub-tree
    // as the last case.
    const char* held = std::holds_alternative<std::string>(found)    ? "text"
                       : std::holds_alternative<bool>(found)         ? "a boolean"
                       : std::holds_alternative<std::int32_t>(found) ? "an integer"
                                                                     : "a JSON sub-tree";
    Engine::Log::Warning("The saved value of \"{}\" is {}, not {}; it reads as empty", key, held, requested);
}

std::string SaveLoader::SavedFilePath() const {
    return dataFolder_.PathOf(FileName);
}

ValueMap SaveLoader::GetStartData() const {
    ValueMap data;
    // Matches the number of entries set below; keep the two in step.
    data.Reserve(15);
    // The explicit std::string and std::int32_t choose the kind each entry holds. Reads convert
    // nothing, so an entry set as another kind would read as empty.
    data.Set("level", std::string("Start"));
    data.Set("name", std::string("Start"));
    data.Set("money", std::int32_t{0});
    data.Set("diamonds", std::int32_t{0});
    data.Set("rating", std::int32_t{0});
    data.Set("audience", std::int32_t{0});
    data.Set("subscribers", std::int32_t{0});
    data.Set("background", std::string("start"));
    data.Set("type", std::string("left"));
    data.Set("character", std::string("you"));
    data.Set("you", std::string());
    data.Set("clothes", std::string("default"));
    data.Set("speaking_character", std::string("you"));
    data.Set("LaunchFirstTime", true);
    data.Set("review", false);
    return data;
}

void SaveLoader::RemoveData() {
    Store() = std::make_shared<ValueMap>(GetStartData());
}

// Decodes into a map of its own, so a failure halfway leaves the session's store unchanged.
// Failures are passed on with their code, which Load needs to choose its fallback.
Engine::Result<SharedValueMap> SaveLoader::ReadStore(const std::string& path) const {
    auto bytes = dataFolder_.Files().ReadFile(path, sizeLimit_);
    if (!bytes) {
        return bytes.Failure();
    }
    auto loaded = std::make_shared<ValueMap>();
    // The first callback receives the entries, turning each decoded kind into the same kind of
    // Value; the second receives the entry count, to make room for them.
    auto read = Engine::TypedMapReader::Read(
        bytes.Value(), path,
        [&](std::string_view key, Engine::TypedValue value) {
            loaded->Set(key,
                        std::visit([](auto&& kept) -> Value { return std::move(kept); }, std::move(value)));
        },
        [&](std::size_t count) { loaded->Reserve(count); });
    if (!read) {
        return read.Failure();
    }
    return loaded;
}

Engine::Result<SaveLoader::Source> SaveLoader::Load() {
    const std::string path = SavedFilePath();
    auto loaded = ReadStore(path);
    if (loaded) {
        Store() = std::move(loaded).Value();
        return Source::SavedFile;
    }
    // Refers into `loaded`, which must therefore stay unmoved: the messages and the returned codes
    // below read it.
    const Engine::Error& failure = loaded.Failure();
    // No file is the normal state of a new game, so this counts as success and nothing is logged.
    if (failure.code == Engine::ErrorCode::Absent) {
        Store() = std::make_shared<ValueMap>(GetStartData());
        return Source::StartData;
    }
    if (failure.code != Engine::ErrorCode::Corrupt) {
        // Not read at all, so not known to be damaged: a busy or failing disk, no descriptors left. It stays
        // where it is for the next start, and nothing may be saved over it now.
        std::string message =
            fmt::format("Cannot load the saved game: {}. The file is left as it is", failure.message);
        Engine::Log::Error(message);
        Store() = std::make_shared<ValueMap>();
        return Engine::Error{std::move(message), failure.code};
    }

    // The player's progress may still be in there: keep it before the next save writes a new file.
    const std::string keptAside = KeepAside(path);
    const std::string backupPath = dataFolder_.PathOf(BackupFileName);
    // The backup is only read, not copied back: once the damaged file has been renamed, there is
    // no saved file until the next Save.
    auto backup = ReadStore(backupPath);
    if (backup) {
        Engine::Log::Error("Cannot load the saved game: {}. {}; the game goes on from the backup {}",
                           failure.message, keptAside, backupPath);
        Store() = std::move(backup).Value();
        return Source::Backup;
    }
    const std::string noBackup =
        backup.Code() == Engine::ErrorCode::Absent
            ? std::string("there is no backup")
            : fmt::format("the backup cannot be used either ({})", backup.ErrorMessage());
    std::string message =
        fmt::format("Cannot load the saved game: {}. {}; {}, so the game starts from the start data",
                    failure.message, keptAside, noBackup);
    Engine::Log::Error(message);
    Store() = std::make_shared<ValueMap>(GetStartData());
    // Unlike the failure above, this one comes with a filled store; a caller tells the two apart
    // by the code, Corrupt here.
    return Engine::Error{std::move(message), failure.code};
}

std::string SaveLoader::KeepAside(const std::string& path) const {
    Engine::FileSystem& files = dataFolder_.Files();
    std::string aside = path + ".unreadable";
    // Looks for a free name so that no file kept earlier is replaced: with ".unreadable" and
    // ".unreadable.1" taken, the file becomes ".unreadable.2".
    for (int number = 1; files.Exists(aside); ++number) {
        aside = fmt::format("{}.unreadable.{}", path, number);
    }
    // A failed rename does not stop Load; it only changes the sentence that goes into the log.
    if (auto renamed = files.Rename(path, aside); !renamed) {
        return fmt::format("It could not be kept aside ({})", renamed.ErrorMessage());
    }
    return fmt::format("It was kept as {}", aside);
}

Engine::Result<void> SaveLoader::Save() const {
    const std::string path = SavedFilePath();
    const ValueMap& store = *Store();

    Engine::TypedMapWriter writer;
    // The entry count goes in ahead of the entries, so a value that cannot be written has to end
    // the save; it cannot just be skipped.
    writer.BeginMap(store.Size());
    for (const auto& [key, value] : store) {
        bool written = std::visit(
            [&, &entryKey = key](const auto& kept) {
                // Decided at compile time, so the writer needs no Add for JSON sub-trees. An entry
                // holding none does reach the writer.
                if constexpr (std::is_same_v<std::decay_t<decltype(kept)>, Engine::JsonValue>) {
                    return false;
                } else {
                    writer.Add(entryKey, kept);
                    return true;
                }
            },
            value);
        if (!written) {
            std::string message = fmt::format(
                "Cannot save the game to {}: the value of \"{}\" is a JSON sub-tree, which the saved game "
                "cannot "
                "hold; nothing was written",
                path, key);
            Engine::Log::Error(message);
            Data().latestSaveFailed = true;
            return Engine::Error{std::move(message)};
        }
    }

    // The first step that touches the disk: a store refused above leaves both the saved file and
    // the backup as they were.
    auto saved = dataFolder_.Files().WriteFileAtomic(path, std::move(writer).Finish(),
                                                     dataFolder_.PathOf(BackupFileName));
    // Assigned on success too, so a good save clears the mark of an earlier failure.
    Data().latestSaveFailed = !saved;
    if (!saved) {
        std::string message = fmt::format("Cannot save the game: {}", saved.ErrorMessage());
        Engine::Log::Error(message);
        return Engine::Error{std::move(message)};
    }
    return {};
}

}  // namespace Game
