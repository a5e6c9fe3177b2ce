#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/Result.h"

namespace Tools {

// One analytics request body as the game sends it, checked whole: a body that is not this shape is refused
// before anything of it is stored.
struct AnalyticsBatch {
    struct Event {
        std::string id;
        std::string name;
        std::string properties;  // compact JSON object, in the order the game logged them
        std::int64_t time = 0;   // milliseconds since the Unix epoch, on the client's clock
    };
    struct UserPropertyOperation {
        std::string id;
        std::string operation;  // "add"
        std::string property;
        std::variant<std::int64_t, double, std::string> value;
        std::int64_t time = 0;  // milliseconds since the Unix epoch, on the client's clock
    };

    // A Corrupt failure names the first thing out of shape ("items[2]: \"time\" is not a whole number").
    static Engine::Result<AnalyticsBatch> Parse(std::string_view body);

    std::string batchId;
    std::int64_t sentAt = 0;  // milliseconds since the Unix epoch, on the client's clock
    std::vector<Event> events;
    std::vector<UserPropertyOperation> operations;
};

}  // namespace Tools
