/*
 * Maps a fetch status to a string literal that outlives every caller, with "Unknown" for values
 * outside the enum.
 */
#include "engine/services/FetchInfo.h"

namespace Engine {

std::string_view LastFetchStatusName(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success:
            return "Success";
        case LastFetchStatus::Failure:
            return "Failure";
        case LastFetchStatus::Pending:
            return "Pending";
    }
    return "Unknown";
}

}  // namespace Engine
