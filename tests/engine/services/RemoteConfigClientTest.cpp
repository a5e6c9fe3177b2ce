/*
 * Exercises the remote configuration client through its whole cycle: a fetch brings values from a
 * local server, activation makes them readable and stores them in a file, and a new client on the
 * same path reads them back as the next start would. The fixture owns the server, the job queue,
 * the folder and the log capture that the clients share. Operations complete only when the queue
 * is pumped, so tests can look at the state between a request and its completion. The remaining
 * cases cover failing disks, failing servers, caching, the timeout limit and a damaged store.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/JobQueue.h"
#include "engine/base/Log.h"
#include "engine/base/LogCapture.h"
#include "engine/save/RealFileSystem.h"
#include "engine/services/HttplibTransport.h"
#include "engine/services/RemoteConfigClient.h"
#include "tests/support/FailingPosixCalls.h"
#include "tests/support/RemoteConfigServer.h"
#include "tests/support/ScopedSession.h"
#include "tests/support/TempDirectory.h"

namespace {

using Engine::LastFetchStatus;
using Engine::LogLevel;
using std::chrono::seconds;

class RemoteConfigClientTest : public ::testing::Test {
protected:
    // Log lines are checked through log_, so the console is kept quiet.
    RemoteConfigClientTest() { Engine::Log::SetConsole(Engine::Log::Console::Off); }
    // Takes the transport and timeout as parameters so that a test can replace them; everything
    // else comes from the fixture. Clients made in one test share the store path, which is why a
    // second one acts as the next start.
    Engine::RemoteConfigClient Client(
        Engine::HttpTransport& transport,
        std::chrono::milliseconds timeout = Engine::RemoteConfigOptions::maxTimeout) {
        return Engine::RemoteConfigClient({.jobs = &jobs_,
                                           .transport = &transport,
                                           .files = &files_,
                                           .url = server_.Url(),
                                           .timeout = timeout,
                                           .storePath = StorePath()});
    }
    Engine::RemoteConfigClient Client() { return Client(transport_); }
    // Runs the job queue once: without workers the request, and then its completion, run inside it.
    template <class T>
    T Finish(const Engine::AsyncOperation<T>& operation) {
        jobs_.Pump();
        EXPECT_TRUE(operation.IsDone());
        return operation.Get();
    }
    std::string StorePath() const { return folder_.File("remote_config.json"); }

    Testing::ScopedSession session_;
    // Built from the session's context, so session_ has to be declared, and therefore constructed,
    // before it.
    Engine::LogCapture log_{session_.Context()};
    Engine::JobQueue jobs_{0};
    Engine::RealFileSystem files_;
    Testing::TempDirectory folder_;
    Testing::RemoteConfigServer server_;
    Engine::HttplibTransport transport_;
};

TEST_F(RemoteConfigClientTest, FetchedValuesAreReadAsTextAndBooleanOnceActivatedAndAtTheNextStart) {
    server_.Serve(R"({"story_version": "new", "select_character": true, "money": 700000, "off": false})");
    Engine::RemoteConfigClient client = Client();
    EXPECT_EQ(client.Info().lastFetchStatus, LastFetchStatus::Pending);
    ASSERT_TRUE(Finish(client.FetchAsync(seconds(0))).Ok());
    EXPECT_EQ(client.Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_GT(client.Info().fetchTime.time_since_epoch().count(), 0);
    EXPECT_EQ(client.GetValue("story_version").StringValue(), "") << "fetched is not yet active";

    // The new values are readable as soon as this call returns, before the queue is pumped.
    // Finishing the operation afterwards tells whether activation as a whole succeeded.
    Engine::AsyncOperation<Engine::Result<void>> activation = client.ActivateAsync();
    EXPECT_EQ(client.GetValue("story_version").StringValue(), "new");
    EXPECT_TRUE(Finish(activation).Ok());

    // With the server gone, the next client can get its values only from the store.
    server_.Stop();
    Engine::RemoteConfigClient nextStart = Client();
    struct Read {
        const char* key;
        const char* text;
        bool boolean;
    };
    // Of these values only the JSON true reads as a true boolean: the number 700000 and the text
    // "new" give false. An unset key gives empty text and false, and as the last check shows, no
    // warning.
    for (const Read& read :
         {Read{"story_version", "new", false}, Read{"select_character", "true", true},
          Read{"money", "700000", false}, Read{"off", "false", false}, Read{"unset", "", false}}) {
        SCOPED_TRACE(read.key);
        for (Engine::RemoteConfigClient* reader : {&client, &nextStart}) {
            EXPECT_EQ(reader->GetValue(read.key).StringValue(), read.text);
            EXPECT_EQ(reader->GetValue(read.key).BooleanValue(), read.boolean);
        }
    }
    EXPECT_TRUE(log_.Messages(LogLevel::Warning).empty());
}

// The activation store goes through the same file layer as the saved game, under the same injected
// failures: the Nth system call of its write fails, once or from then on. The next start reads the values
// activated before or the new ones, never none.
TEST_F(RemoteConfigClientTest, AFailedActivationWriteKeepsTheValuesActivatedBefore) {
    // Counts the rounds in which activation reported failure, to prove at the end that the
    // injected errors really hit the write.
    int failedWrites = 0;
    for (int error : {EIO, ENOSPC, EINTR, EAGAIN, EMFILE, EACCES}) {
        for (bool always : {false, true}) {
            for (int failing = 1;; ++failing) {
                SCOPED_TRACE(testing::Message()
                             << "error " << error << (always ? " from" : " at") << " call " << failing);
                // Each round first puts "old" back through the working file system, because the
                // round before may have left "new" in the store.
                server_.Serve(R"({"story_version": "old"})");
                Engine::RemoteConfigClient before = Client();
                ASSERT_TRUE(Finish(before.FetchAsync(seconds(0))).Ok());
                ASSERT_TRUE(Finish(before.ActivateAsync()).Ok());

                Testing::FailingPosixCalls calls;
                Engine::RealFileSystem failingFiles(calls);
                Engine::RemoteConfigClient client({.jobs = &jobs_,
                                                   .transport = &transport_,
                                                   .files = &failingFiles,
                                                   .url = server_.Url(),
                                                   .timeout = Engine::RemoteConfigOptions::maxTimeout,
                                                   .storePath = StorePath()});
                ASSERT_EQ(client.GetValue("story_version").StringValue(), "old");  // the store is read
                // The calls made so far belong to reading the store. If that took 4 calls, failing
                // = 1 makes the 5th call fail, which is the first one of the write.
                const int read = calls.Operations();
                calls.FailOperation(read + failing, error, always);
                server_.Serve(R"({"story_version": "new"})");
                // The fetch has to succeed although the failure is already armed: it goes over the
                // network and must leave the failing file system alone, or the call count would no
                // longer start at the write.
                ASSERT_TRUE(Finish(client.FetchAsync(seconds(0))).Ok());
                const bool written = Finish(client.ActivateAsync()).Ok();

                // Read through the working file system, so it shows what is really on disk and not
                // what the failing client believes.
                const std::string next = Client().GetValue("story_version").StringValue();
                // Fewer calls were made than the number armed, so the failure never struck and the
                // write ran untouched. Every call of the write has then been tried, and the loop
                // for this error ends.
                if (calls.Operations() < read + failing) {
                    EXPECT_TRUE(written);
                    EXPECT_EQ(next, "new");
                    break;
                }
                // Either value is accepted whatever the activation reported, since a call may fail
                // after the new content is already in place.
                EXPECT_TRUE(next == "old" || next == "new") << "\"" << next << "\"";
                failedWrites += written ? 0 : 1;
            }
        }
    }
    // Guards against passing for nothing: if no failure reached the write, the count would stay at
    // 0. With 6 errors in 2 modes there are 12 combinations, so more than 50 means over four
    // failed writes for each on average.
    EXPECT_GT(failedWrites, 50);
}

TEST_F(RemoteConfigClientTest, OnlyAZeroCacheExpiryAsksTheServiceAgain) {
    struct Case {
        seconds expiry;
        int requests;
    };
    for (const Case& c : {Case{seconds(0), 2}, Case{seconds(3600), 1}}) {
        SCOPED_TRACE(c.expiry.count());
        Engine::RemoteConfigClient client = Client();
        // The server keeps counting across both cases, so only the difference belongs to this
        // client.
        const int before = server_.Requests();
        ASSERT_TRUE(Finish(client.FetchAsync(seconds(0))).Ok());
        // The first fetch costs one request. With an expiry of 0 the second asks again, making 2;
        // with 3600 seconds the values just fetched are still fresh, so the total stays 1.
        ASSERT_TRUE(Finish(client.FetchAsync(c.expiry)).Ok());
        EXPECT_EQ(server_.Requests() - before, c.requests);
    }
}

TEST_F(RemoteConfigClientTest, AFailedFetchIsLoggedAndLeavesTheActiveValues) {
    server_.Serve(R"({"story_version": "new"})");
    Engine::RemoteConfigClient client = Client();
    ASSERT_TRUE(Finish(client.FetchAsync(seconds(0))).Ok());
    ASSERT_TRUE(Finish(client.ActivateAsync()).Ok());

    server_.FailWith(503);
    EXPECT_FALSE(Finish(client.FetchAsync(seconds(0))).Ok());
    EXPECT_EQ(client.Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(log_.Messages(LogLevel::Warning),
              std::vector<std::string>{"Remote configuration: the fetch failed: " + server_.Url() +
                                       " answered 503"});
    // Activating after a failed fetch is no error and keeps "new", because the failure did not
    // discard what was fetched and activated earlier.
    EXPECT_TRUE(Finish(client.ActivateAsync()).Ok());
    EXPECT_EQ(client.GetValue("story_version").StringValue(), "new");
}

TEST_F(RemoteConfigClientTest, AFetchWaitsNoLongerThanTheLongestBootWait) {
    // Records the timeout it is handed and returns at once, so the 60-second case costs no
    // waiting.
    struct SeenTimeout final : Engine::HttpTransport {
        Engine::HttpResponse Send(const Engine::HttpRequest& request) override {
            timeout = request.timeout;
            return Engine::HttpResponse::NoAnswer("timed out");
        }
        std::chrono::milliseconds timeout{};
    };
    using std::chrono::milliseconds;
    // A wait of 200 ms is passed on unchanged, while 60,000 ms is cut to 10,000 ms.
    for (auto [asked, used] : {std::pair{milliseconds(200), milliseconds(200)},
                               std::pair{milliseconds(60'000), milliseconds(10'000)}}) {
        SeenTimeout transport;
        Engine::RemoteConfigClient client = Client(transport, asked);
        (void)Finish(client.FetchAsync(seconds(0)));
        EXPECT_EQ(transport.timeout, used);
    }
}

TEST_F(RemoteConfigClientTest, ACorruptStoreReadsAsNothingActivatedAndNamesTheFile) {
    // The JSON breaks off where a value should follow. The temporary stream closes at the end of
    // this statement, so the text is on disk before the client is made.
    std::ofstream(StorePath()) << R"({"story_version": )";
    Engine::RemoteConfigClient client = Client();
    EXPECT_EQ(client.GetValue("story_version").StringValue(), "");
    auto warnings = log_.Messages(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix and
    // leaves the parser's further wording open.
    EXPECT_EQ(warnings[0].rfind("Remote configuration: nothing is activated: " + StorePath() + ": line 1", 0),
              0u)
        << warnings[0];
}

}  // namespace
