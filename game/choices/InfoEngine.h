#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/base/Result.h"
#include "engine/sequence/Task.h"

namespace Game {

// Reads the assignments "(set: $KEY= VALUE)" of one info passage into rows: keys and values in the order they
// are written. One engine serves one opening of the preview screen.
class InfoEngine {
public:
    const std::vector<std::string>& Value() const { return value_; }
    // Element i is the key of element i of Value().
    const std::vector<std::string>& Indicator() const { return indicator_; }
    const Engine::OrderedMap<std::string>& Values() const { return values_; }

    // Fills the three collections from every info passage named `nameLink` (exactly). Fails when the info
    // document cannot be loaded, a matching passage has no "text", or a key is assigned twice (the lists then
    // keep what was added up to and including the second assignment).
    Engine::Task<Engine::Result<void>> SetUpText(std::string nameLink);

    // The assignments of one passage text, keys (ignoring case in the marker) and values in the order
    // written.
    static std::vector<std::pair<std::string, std::string>> Assignments(std::string_view text);
    // The value written for `valueType` in `text`; nullopt stands for the integer 0 a missing one reads as.
    // Unlike the search for keys, this one heeds case.
    static std::optional<std::string> LoadValue(std::string_view text, std::string_view valueType);

private:
    std::vector<std::string> value_;
    std::vector<std::string> indicator_;
    Engine::OrderedMap<std::string> values_;
};

}  // namespace Game
