#pragma once

#include "engine/base/SessionContext.h"
#include "engine/base/SessionScope.h"

namespace Testing {

// A session context of its own, current while this lives: a run of the game in this process that shares
// nothing (saved data, single instances, log, fonts) with the runs before it or beside it.
class ScopedSession {
public:
    Engine::SessionContext& Context() { return context_; }

private:
    Engine::SessionContext context_;
    Engine::SessionScope running_{context_};
};

}  // namespace Testing
