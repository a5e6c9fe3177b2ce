#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/base/Result.h"

namespace Engine {

// The implementer's settings of the game (service addresses, keys, page addresses, the data folder): a flat
// JSON object of values in settings.json. An environment variable NARRATIVE_<KEY IN CAPITALS> wins over the
// file, so a secret can stay out of it. Values are never logged.
class Settings {
public:
    Settings() = default;
    explicit Settings(std::map<std::string, std::string, std::less<>> values) : values_(std::move(values)) {}

    // A missing file is not an error (every value then reads empty unless the environment sets it); a file
    // that is not one JSON object of single values is Corrupt.
    static Result<Settings> Load(const std::filesystem::path& file);

    std::string Get(std::string_view key) const;
    // "picture_cache_mb": how many megabytes of decoded pictures a renderer keeps (48 when not set or not a
    // whole number of at least 1), as bytes.
    std::size_t PictureCacheBytes() const;
    static constexpr std::string_view pictureCacheSetting = "picture_cache_mb";
    // "window_renderer": "software" draws the window with SDL's software renderer, anything else with the
    // GPU.
    static constexpr std::string_view windowRendererSetting = "window_renderer";
    void Set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }

private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace Engine
