/*
 * Checks that a session context owns one object per type, that scopes decide which context is
 * current, and that queued jobs carry their session with them. The first two tests work on
 * contexts directly. The last posts jobs under two sessions to shared workers, pumps under only
 * one, and reads a separate log capture for each session.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/JobQueue.h"
#include "engine/base/Log.h"
#include "engine/base/LogCapture.h"
#include "engine/base/SessionContext.h"
#include "engine/base/SessionScope.h"

namespace {

using Engine::SessionContext;
using Engine::SessionScope;
using testing::ElementsAre;

// Says when it goes, into a list the test keeps.
template <int Tag>
struct Noted {
    // Stays null until a test sets it, because Get makes the object without arguments.
    std::vector<int>* gone = nullptr;
    ~Noted() {
        if (gone != nullptr) {
            gone->push_back(Tag);
        }
    }
};

TEST(SessionContextTest, EachContextMakesItsOwnObjectOnceAndEndsThemNewestFirst) {
    // Declared outside the block, since the destructors still write to it when the contexts end.
    std::vector<int> gone;
    {
        SessionContext first;
        SessionContext second;
        first.Get<Noted<1>>().gone = &gone;
        first.Get<Noted<2>>().gone = &gone;
        second.Get<Noted<1>>().gone = &gone;

        EXPECT_EQ(&first.Get<Noted<1>>(), &first.Get<Noted<1>>());
        EXPECT_NE(&first.Get<Noted<1>>(), &second.Get<Noted<1>>());
        EXPECT_THAT(gone, ElementsAre());
    }
    // `second` went first, then `first`'s objects, newest first.
    EXPECT_THAT(gone, ElementsAre(1, 2, 1));
}

TEST(SessionContextTest, ScopesNestAndPutThePreviousSessionBack) {
    // Whatever is current before the first scope is kept for comparison, so the test assumes
    // nothing about which context that is.
    SessionContext& outside = SessionContext::Current();
    SessionContext first;
    SessionContext second;
    {
        SessionScope runningFirst(first);
        EXPECT_EQ(&SessionContext::Current(), &first);
        {
            SessionScope runningSecond(second);
            EXPECT_EQ(&SessionContext::Current(), &second);
        }
        EXPECT_EQ(&SessionContext::Current(), &first);
    }
    EXPECT_EQ(&SessionContext::Current(), &outside);
}

// A job on a worker thread, where no session is current of its own accord, logs to the session that posted
// it, and so does its completion, whichever session pumps the queue.
TEST(SessionContextTest, JobsLogToTheSessionThatPostedThem) {
    Engine::Log::SetConsole(Engine::Log::Console::Off);
    SessionContext first;
    SessionContext second;
    Engine::LogCapture firstLog(first);
    Engine::LogCapture secondLog(second);
    Engine::JobQueue jobs(2);
    for (SessionContext* session : {&first, &second}) {
        SessionScope running(*session);
        const std::string name = session == &first ? "first" : "second";
        // The name is captured by value, in the job and again in its completion, because both may
        // run after this turn of the loop has ended.
        jobs.Post([name] {
            Engine::Log::Info("worker for " + name);
            return [name] { Engine::Log::Info("completion for " + name); };
        });
        // The return type is spelled out because a body that only throws would be deduced as void.
        // The exception's text is expected as an error in the posting session's log.
        jobs.Post(
            [name]() -> Engine::JobQueue::Completion { throw std::runtime_error("failed for " + name); });
    }
    // Waiting first means both completions are queued before the single Pump below.
    jobs.WaitIdle();
    {
        // Only the first session is current here, yet the second one's completion must reach the
        // second log.
        SessionScope running(first);
        jobs.Pump();
    }

    EXPECT_THAT(firstLog.Messages(Engine::LogLevel::Info),
                ElementsAre("worker for first", "completion for first"));
    EXPECT_THAT(firstLog.Messages(Engine::LogLevel::Error), ElementsAre("failed for first"));
    EXPECT_THAT(secondLog.Messages(Engine::LogLevel::Info),
                ElementsAre("worker for second", "completion for second"));
    EXPECT_THAT(secondLog.Messages(Engine::LogLevel::Error), ElementsAre("failed for second"));
}

}  // namespace
