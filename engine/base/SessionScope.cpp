/*
 * Swaps this thread's current session pointer on entry and restores the saved one on exit, so
 * scopes must end innermost first.
 */
#include "engine/base/SessionScope.h"

#include <cassert>

#include "engine/base/SessionContext.h"

namespace Engine {

SessionScope::SessionScope(SessionContext& session)
    : session_(&session), previous_(std::exchange(SessionContext::current_, &session)) {}

SessionScope::~SessionScope() {
    assert(SessionContext::current_ == session_ && "session scopes end in the reverse order of their start");
    SessionContext::current_ = previous_;
}

}  // namespace Engine
