#pragma once

namespace Engine {

class SessionContext;

// Makes a session's context the current one on this thread while alive, and puts the previous one back.
// Scopes nest: two sessions can take turns frame by frame, each entering its own scope for its frame.
class SessionScope {
public:
    explicit SessionScope(SessionContext& session);
    ~SessionScope();
    SessionScope(const SessionScope&) = delete;
    SessionScope& operator=(const SessionScope&) = delete;

private:
    SessionContext* session_;
    SessionContext* previous_;
};

}  // namespace Engine
