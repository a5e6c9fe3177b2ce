// Saving and loading a grown saved-data store: 10,000 keys of the kinds a long play-through leaves behind.
// The folder is made in the working directory, not the temporary folder, because a temporary folder in
// memory would make the flush to disk free.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench/GrownStore.h"
#include "engine/app/DataFolder.h"
#include "engine/save/RealFileSystem.h"
#include "game/persistence/SaveLoader.h"

namespace {

using Game::SaveLoader;

// A file layer that keeps the one saved file in memory, to time encoding and decoding alone.
class MemoryFileSystem final : public Engine::FileSystem {
public:
    Engine::Result<std::string> ReadFile(const std::string&, std::uint64_t) override { return bytes_; }
    bool Exists(const std::string&) override { return true; }
    Engine::Result<void> WriteFileAtomic(const std::string&, std::string_view bytes,
                                         const std::string&) override {
        bytes_.assign(bytes);
        return {};
    }
    Engine::Result<void> Rename(const std::string&, const std::string&) override { return {}; }
    std::size_t Size() const { return bytes_.size(); }

private:
    std::string bytes_;
};

class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::current_path() / "save-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a folder from " + pattern);
        }
        path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string Path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// Saves the grown store into `dataFolder` as often as the benchmark asks.
void MeasureSaves(benchmark::State& state, Engine::DataFolder& dataFolder) {
    SaveLoader loader(dataFolder);
    Bench::FillStore(loader);
    for (auto _ : state) {
        if (!loader.Save()) {
            state.SkipWithError("save failed");
        }
    }
}

// Saves the grown store into `dataFolder` once, then loads it as often as the benchmark asks.
void MeasureLoads(benchmark::State& state, Engine::DataFolder& dataFolder) {
    SaveLoader loader(dataFolder);
    Bench::FillStore(loader);
    if (!loader.Save()) {
        state.SkipWithError("save failed");
        return;
    }
    for (auto _ : state) {
        // At boot the store being replaced is empty; freeing a full one is no part of a load.
        state.PauseTiming();
        *SaveLoader::GetFromSavedData() = Game::ValueMap();
        state.ResumeTiming();
        if (!loader.Load()) {
            state.SkipWithError("load failed");
        }
    }
    state.counters["keys"] = static_cast<double>(SaveLoader::GetFromSavedData()->Size());
}

void SaveToDisk(benchmark::State& state) {
    BenchFolder folder;
    Engine::RealFileSystem disk;
    Engine::DataFolder dataFolder(folder.Path(), disk);
    MeasureSaves(state, dataFolder);
}

void SaveEncodeOnly(benchmark::State& state) {
    MemoryFileSystem memory;
    Engine::DataFolder dataFolder("", memory);
    MeasureSaves(state, dataFolder);
    state.counters["bytes"] = static_cast<double>(memory.Size());
}

void LoadFromDisk(benchmark::State& state) {
    BenchFolder folder;
    Engine::RealFileSystem disk;
    Engine::DataFolder dataFolder(folder.Path(), disk);
    MeasureLoads(state, dataFolder);
}

void LoadDecodeOnly(benchmark::State& state) {
    MemoryFileSystem memory;
    Engine::DataFolder dataFolder("", memory);
    MeasureLoads(state, dataFolder);
}

BENCHMARK(SaveToDisk)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveEncodeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadFromDisk)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadDecodeOnly)->Unit(benchmark::kMillisecond);

}  // namespace
