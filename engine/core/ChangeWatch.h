#pragma once

#include <optional>
#include <utility>

namespace Engine {

// The last value seen of something read every frame, so that only a change costs work: Take says whether a
// value differs from the one before it (the first one always does).
template <class T>
class ChangeWatch {
public:
    bool Take(T now) {
        if (seen_ && *seen_ == now) {
            return false;
        }
        seen_ = std::move(now);
        return true;
    }

private:
    std::optional<T> seen_;
};

}  // namespace Engine
