#include "game/persistence/SaveLoader.h"

#include <fmt/format.h>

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

std::string SaveLoader::SavedFilePath() const {
    return dataFolder_.PathOf(FileName);
}

ValueMap SaveLoader::GetStartData() const {
    ValueMap data;
    data.Reserve(15);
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

Engine::Result<SaveLoader::Source> SaveLoader::Load() {
    const std::string path = SavedFilePath();
    auto bytes = dataFolder_.Files().ReadFile(path);
    if (!bytes && bytes.Code() == Engine::ErrorCode::Absent) {
        Store() = std::make_shared<ValueMap>(GetStartData());
        return Source::StartData;
    }

    Engine::Error failure;
    if (bytes) {
        auto loaded = std::make_shared<ValueMap>();
        auto read = Engine::TypedMapReader::Read(
            bytes.Value(), path,
            [&](std::string_view key, Engine::TypedValue value) {
                loaded->Set(
                    key, std::visit([](auto&& kept) -> Value { return std::move(kept); }, std::move(value)));
            },
            [&](std::size_t count) { loaded->Reserve(count); });
        if (read) {
            Store() = std::move(loaded);
            return Source::SavedFile;
        }
        failure = read.Failure();
    } else {
        failure = bytes.Failure();
    }

    // The player's progress may still be in there: keep it before the next save writes a new file.
    std::string message =
        fmt::format("Cannot load the saved game: {}. {}; the game starts from the start data",
                    failure.message, KeepAside(path));
    Engine::Log::Error(message);
    Store() = std::make_shared<ValueMap>(GetStartData());
    return Engine::Error{std::move(message), failure.code};
}

std::string SaveLoader::KeepAside(const std::string& path) const {
    Engine::FileSystem& files = dataFolder_.Files();
    std::string aside = path + ".unreadable";
    for (int number = 1; files.Exists(aside); ++number) {
        aside = fmt::format("{}.unreadable.{}", path, number);
    }
    if (auto renamed = files.Rename(path, aside); !renamed) {
        return fmt::format("It could not be kept aside ({})", renamed.ErrorMessage());
    }
    return fmt::format("It was kept as {}", aside);
}

Engine::Result<void> SaveLoader::Save() const {
    const std::string path = SavedFilePath();
    const ValueMap& store = *Store();

    Engine::TypedMapWriter writer;
    writer.BeginMap(store.Size());
    for (const auto& [key, value] : store) {
        bool written = std::visit(
            [&, &entryKey = key](const auto& kept) {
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
            return Engine::Error{std::move(message)};
        }
    }

    if (auto saved = dataFolder_.Files().WriteFileAtomic(path, std::move(writer).Finish()); !saved) {
        std::string message = fmt::format("Cannot save the game: {}", saved.ErrorMessage());
        Engine::Log::Error(message);
        return Engine::Error{std::move(message)};
    }
    return {};
}

}  // namespace Game
