#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace Fuzz {

// One entry point that takes any bytes. It returns normally for every input the code under it handles
// (refusing it included) and aborts on a broken promise, so a crash or a hang is a fault of that code.
using Entry = void (*)(std::span<const std::uint8_t> bytes);

struct Target {
    std::string_view name;  // also the folder of its kept inputs under fuzz/regressions/
    Entry entry;
};

void StoryLoader(std::span<const std::uint8_t> bytes);
void SavedData(std::span<const std::uint8_t> bytes);
void CompositeFormat(std::span<const std::uint8_t> bytes);
void InfoAssignments(std::span<const std::uint8_t> bytes);
void RichText(std::span<const std::uint8_t> bytes);
void RemoteConfigStore(std::span<const std::uint8_t> bytes);
void AnalyticsQueue(std::span<const std::uint8_t> bytes);

inline constexpr Target targets[] = {
    {"StoryLoader", StoryLoader},         {"SavedData", SavedData}, {"CompositeFormat", CompositeFormat},
    {"InfoAssignments", InfoAssignments}, {"RichText", RichText},   {"RemoteConfigStore", RemoteConfigStore},
    {"AnalyticsQueue", AnalyticsQueue},
};

// The bytes as text, as a document read from a file would be.
inline std::string_view Text(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Ends the run loudly: a broken promise is a finding, like a crash.
[[noreturn]] void Broken(std::string_view what);

// Makes the log of the inputs quiet, so that the fuzzer's own output stays readable. Once per process.
void QuietSession();

}  // namespace Fuzz
