#pragma once

#include <chrono>
#include <string_view>

namespace Engine {

enum class LastFetchStatus { Success, Failure, Pending };

// The status's name as the log shows it ("Failure").
std::string_view LastFetchStatusName(LastFetchStatus status);

// What the remote-configuration client knows of its last fetch.
struct FetchInfo {
    // Pending until a first fetch has ended, and while one is under way.
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    // When the last fetch ended; the clock's epoch before any has.
    std::chrono::system_clock::time_point fetchTime{};
};

}  // namespace Engine
