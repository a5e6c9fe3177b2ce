/*
 * Runs AnalyticsClient against a local HTTP collector and checks what is delivered, in which
 * order, and what survives failures and restarts. Events logged on the client wait in a queue that
 * is also kept in a file, and batches from it are sent as jobs through OutageTransport, which can
 * imitate a lost network. The fixture steps time by hand, so retry delays pass without real
 * waiting. Restart swaps in a new client while the queue file, transport and job queue live on.
 * The tests run once without worker threads and once with two.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/JobQueue.h"
#include "engine/base/Log.h"
#include "engine/base/LogCapture.h"
#include "engine/save/RealFileSystem.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/HttplibTransport.h"
#include "tests/support/AnalyticsCollector.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ScopedSession.h"
#include "tests/support/TempDirectory.h"

namespace {

using Engine::LogLevel;
using nlohmann::ordered_json;

constexpr const char* apiKey = "5fb8fde9a2ae6003c3a3ad1548b3c86b";
constexpr double frameSeconds = 1.0 / 60;

// The real transport, unless the network is "down": then every request is refused, as a closed port is.
class OutageTransport final : public Engine::HttpTransport {
public:
    Engine::HttpResponse Send(const Engine::HttpRequest& request) override {
        ++attempts;
        return down ? Engine::HttpResponse::NoAnswer("Connection") : real_.Send(request);
    }
    std::atomic<bool> down = false;
    std::atomic<int> attempts = 0;

private:
    Engine::HttplibTransport real_;
};

// Accepts exactly 32 lowercase hexadecimal digits. A value that is not a string becomes empty text
// and fails on its length.
bool IsId(const ordered_json& value) {
    const std::string id = value.is_string() ? value.get<std::string>() : "";
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// One client at a time over a data folder that outlives it, stepped as the runtime does: finished jobs,
// then the client's update, once a frame. The parameter is the job queue's worker threads; with workers, a
// frame first waits for the jobs posted so far, so both run the same frames.
class AnalyticsClientTest : public ::testing::TestWithParam<int> {
protected:
    AnalyticsClientTest() {
        Engine::Log::SetConsole(Engine::Log::Console::Off);
        Restart();
    }

    ~AnalyticsClientTest() override {
        // Whatever happened, the key went into no log line and no file.
        for (const std::string& line : log_.Messages()) {
            EXPECT_EQ(line.find(apiKey), std::string::npos) << line;
        }
        // The members, client included, are still alive in the destructor's body, so the file is
        // read as the client last left it. If there is no queue file, the text is empty and
        // nothing is found.
        std::ifstream queueFile(QueuePath());
        const std::string onDisk((std::istreambuf_iterator<char>(queueFile)),
                                 std::istreambuf_iterator<char>());
        EXPECT_EQ(onDisk.find(apiKey), std::string::npos);
    }

    // A new client over the same data folder, as after the application starts again.
    void Restart() {
        // The old client is destroyed before the new one is built, so two never work on the same
        // queue file.
        client_.reset();
        client_.emplace(jobs_, transport_, files_, QueuePath());
    }
    // Sets the client up as the game does.
    void Initialize(const std::string& url, const std::string& key = apiKey) {
        client_->SetServerUrl(url);
        client_->SetLogging(true);
        client_->Initialize(key);
    }
    // A batch goes at the end of one frame and its answer is read at the start of the next.
    void Step(double seconds) {
        // The small tolerance absorbs rounding: sixty additions of 1/60 may end just short of 1,
        // and without it Step(1) could run a 61st frame.
        for (double elapsed = 0; elapsed < seconds - 1e-9; elapsed += frameSeconds) {
            jobs_.WaitIdle();
            // Finished answers are handed over on this thread before the update, so the client
            // decides what to send knowing how the last batch went.
            jobs_.Pump();
            client_->Update(frameSeconds);
        }
    }
    // Steps until everything queued is delivered, for at most `seconds`.
    void StepUntilDelivered(double seconds) {
        // Looks at the queue every half second, or 30 frames, so it may run a little past the
        // moment of delivery. A failed ASSERT below leaves only this helper; the calling test goes
        // on.
        for (double elapsed = 0; elapsed < seconds && client_->QueuedCount() > 0; elapsed += 0.5) {
            Step(0.5);
        }
        ASSERT_EQ(client_->QueuedCount(), 0u);
    }
    void LogEvents(int from, int to) {
        for (int i = from; i < to; ++i) {
            client_->LogEvent("e" + std::to_string(i));
        }
    }
    bool Logged(LogLevel level, const std::string& part) const {
        const auto lines = log_.Messages(level);
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }
    std::string QueuePath() const { return folder_.File("analytics_queue.json"); }

    static std::vector<std::string> Names(const std::vector<ordered_json>& items) {
        std::vector<std::string> names;
        for (const auto& item : items) {
            // Events carry "name" and user properties carry "property", so one list can show both
            // in order.
            names.push_back(item.value("name", item.value("property", "")));
        }
        return names;
    }
    static std::vector<std::string> EventNames(int from, int to) {
        std::vector<std::string> names;
        for (int i = from; i < to; ++i) {
            names.push_back("e" + std::to_string(i));
        }
        return names;
    }

    // The order matters, as members are destroyed in reverse. The client goes first, before the
    // job queue, transport and files it was given, and the job queue goes before the transport its
    // workers may be using. The log capture needs the session to exist already.
    Testing::ScopedSession session_;
    Engine::LogCapture log_{session_.Context()};
    Testing::TempDirectory folder_;
    Engine::RealFileSystem files_;
    OutageTransport transport_;
    Engine::JobQueue jobs_{GetParam()};
    Testing::AnalyticsCollector service_;
    std::optional<Engine::AnalyticsClient> client_;
};

TEST_P(AnalyticsClientTest, PostsItemsInOrderWithTheirPropertiesIdsAndTheKeyInTheHeader) {
    // Set before Initialize, which queues session_start ahead of the events logged afterwards.
    client_->SetTrackSessionEvents(true);
    Initialize(service_.Url());
    client_->LogEvent("character_choice", {{"sex", "Female"}, {"character_chosen", "3_Anna"}});
    client_->AddUserProperty("levels_completed", std::int32_t{4});
    client_->AddUserProperty("character_choice", std::string("True"));
    client_->LogEvent("game_completion");
    // The first frame sends the batch and the second reads its answer. All five items fit in one
    // request.
    Step(2 * frameSeconds);

    const auto requests = service_.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].apiKey, apiKey);
    EXPECT_EQ(requests[0].contentType, "application/json");
    EXPECT_TRUE(IsId(requests[0].body["batch_id"]));
    EXPECT_TRUE(requests[0].body["sent_at"].is_number_integer());
    const auto items = service_.Delivered();
    ASSERT_EQ(items.size(), 5u);
    std::set<std::string> ids;
    for (const auto& item : items) {
        EXPECT_TRUE(IsId(item["id"])) << item;
        EXPECT_TRUE(item["time"].is_number_integer()) << item;
        ids.insert(item["id"].get<std::string>());
    }
    EXPECT_EQ(ids.size(), items.size());
    // Ids and times differ from run to run, so they are removed from a copy before comparing. The
    // ordered JSON type keeps insertion order, which makes the text comparison check the order of
    // the fields as well.
    const auto withoutIdAndTime = [](ordered_json item) {
        item.erase("id");
        item.erase("time");
        return item.dump();
    };
    EXPECT_EQ(withoutIdAndTime(items[0]), R"({"kind":"event","name":"session_start","properties":{}})");
    EXPECT_EQ(
        withoutIdAndTime(items[1]),
        R"({"kind":"event","name":"character_choice","properties":{"sex":"Female","character_chosen":"3_Anna"}})");
    EXPECT_EQ(withoutIdAndTime(items[2]),
              R"({"kind":"user_property","operation":"add","property":"levels_completed","value":4})");
    EXPECT_EQ(withoutIdAndTime(items[3]),
              R"({"kind":"user_property","operation":"add","property":"character_choice","value":"True"})");
    EXPECT_EQ(withoutIdAndTime(items[4]), R"({"kind":"event","name":"game_completion","properties":{}})");
    EXPECT_EQ(client_->QueuedCount(), 0u);

    client_->EndSession();
    // Written at once: a quitting application has no next frame.
    Restart();
    Initialize(service_.Url());
    Step(2 * frameSeconds);
    EXPECT_EQ(Names(service_.Delivered()).back(), "session_end");
}

TEST_P(AnalyticsClientTest, AThousandEventsThroughAnOutageArriveOnceAndInOrder) {
    Initialize(service_.Url());
    transport_.down = true;
    LogEvents(0, 1000);
    // 180 seconds are 10,800 frames, which is what the handful of attempts below has to be
    // measured against.
    Step(180);
    EXPECT_TRUE(service_.Requests().empty());
    EXPECT_EQ(client_->QueuedCount(), 1000u);
    // Backing off: a few attempts in three minutes, not one a frame.
    EXPECT_GE(transport_.attempts, 5);
    EXPECT_LE(transport_.attempts, 12);

    transport_.down = false;
    // The client cannot tell that the network is back, so the retry wait already running has to
    // pass first; the limit is generous for that reason.
    StepUntilDelivered(70);
    EXPECT_EQ(Names(service_.Delivered()), EventNames(0, 1000));
    std::set<std::string> ids;
    for (const auto& item : service_.Delivered()) {
        ids.insert(item["id"].get<std::string>());
    }
    // A thousand distinct ids, together with the exact list of names above, show that nothing was
    // sent twice or lost.
    EXPECT_EQ(ids.size(), 1000u);
    for (const auto& request : service_.Requests()) {
        EXPECT_LE(request.body["items"].size(), Engine::AnalyticsClient::maxBatchItems);
    }
    EXPECT_TRUE(Logged(LogLevel::Warning, "not delivered (Connection)"));
}

TEST_P(AnalyticsClientTest, ARestartDeliversTheQueueOnDiskAndABatchUnderItsFirstId) {
    Initialize(service_.Url(), "");
    LogEvents(0, 30);
    Step(1);
    EXPECT_EQ(log_.Messages(LogLevel::Info).front(),
              "Analytics: no API key is set, so events stay queued in the data folder");
    EXPECT_EQ(transport_.attempts, 0);

    // The next run has the key but no network: it cuts a batch, fails, and is gone before it could retry.
    Restart();
    Initialize(service_.Url());
    transport_.down = true;
    // The queue now holds 150 items, 30 from the earlier run and 120 new ones, so the batch of 100
    // that is cut here spans both runs.
    LogEvents(30, 150);
    Step(2 * frameSeconds);
    // Of the two frames, the first sends and the second reads the failure. The retry is at least
    // half a second away, so there is exactly one attempt.
    ASSERT_EQ(transport_.attempts, 1);

    Restart();
    Initialize(service_.Url());
    transport_.down = false;
    StepUntilDelivered(5);
    EXPECT_EQ(Names(service_.Delivered()), EventNames(0, 150));
    const auto requests = service_.Requests();
    // The collector saw nothing of the failed attempt, so both requests belong to this run: the
    // batch of 100, then the remaining 50.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].body["items"].size(), 100u);
}

TEST_P(AnalyticsClientTest, TheAnswerDecidesWhetherABatchIsKeptWaitedForOrDropped) {
    struct Case {
        int status;
        std::string retryAfter;
        double earliestRetry;  // seconds; no retry before
        double latestRetry;
        bool dropped;
        std::string logLine;
    };
    // The times are seconds after the failed answer. A server error is retried after 0.5 to 1
    // second, while a 429 waits for the time the service itself names, here 7 seconds. The other
    // statuses drop the batch, so their times are not used.
    const Case cases[] = {
        {503, "", 0.5, 1.0, false, "not delivered (status 503); it goes again in"},
        {500, "", 0.5, 1.0, false, "not delivered (status 500); it goes again in"},
        {429, "7", 7.0, 7.1, false, "the service asks to wait; batch"},
        {401, "", 0, 0, true, "with status 401; its 100 items are dropped"},
        {400, "", 0, 0, true, "with status 400; its 100 items are dropped"},
        {404, "", 0, 0, true, "with status 404; its 100 items are dropped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        Testing::AnalyticsCollector service;
        service.Answer(c.status, c.retryAfter);
        // Removes what the previous case left on disk before the new client reads it. The log is
        // cleared after the restart, so the counts below cover this case alone.
        std::filesystem::remove(QueuePath());
        Restart();
        log_.Clear();
        Initialize(service.Url());
        LogEvents(0, 150);
        Step(2 * frameSeconds);
        // After a drop the next batch goes at once, and a worker thread may already be sending it.
        if (c.dropped) {
            ASSERT_GE(service.Requests().size(), 1u);
        } else {
            ASSERT_EQ(service.Requests().size(), 1u);
        }
        // A drop removes the batch of 100 and leaves 50. Those still count even if a worker is
        // sending them, because their answer is not read before the next frame.
        EXPECT_EQ(client_->QueuedCount(), c.dropped ? 50u : 150u);
        const auto lines = log_.Messages();
        const auto matching = std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(c.logLine) != std::string::npos;
        });
        EXPECT_EQ(log_.Messages(LogLevel::Warning).size() + log_.Messages(LogLevel::Error).size(), 1u);
        EXPECT_EQ(matching, 1);
        if (!c.dropped) {
            // Stops just before the earliest retry and then goes just past the latest. For 503
            // that is 0.45 s with no new request, then 0.6 s more, reaching 1.05 s; for 429 it is
            // 6.95 s and then 0.2 s.
            Step(c.earliestRetry - 0.05);
            EXPECT_EQ(service.Requests().size(), 1u);
            Step(c.latestRetry - c.earliestRetry + 0.1);
            // The same batch again, under its id.
            const auto requests = service.Requests();
            ASSERT_GE(requests.size(), 2u);
            EXPECT_EQ(requests[1].body["batch_id"], requests[0].body["batch_id"]);
        }
        StepUntilDelivered(2);
        // After a drop only e100 to e149 arrive; otherwise all 150 do, the retried batch first.
        EXPECT_EQ(Names(service.Delivered()), EventNames(c.dropped ? 100 : 0, 150));
    }
}

TEST_P(AnalyticsClientTest, AQueueThatCannotBeSentForLongKeepsTheNewestItems) {
    const int overflow = 5;
    Initialize(service_.Url(), "");
    // Goes five over the limit of 10,000, so e0 to e4 give way and e5 to e10004 remain. Without a
    // key nothing is sent meanwhile.
    LogEvents(0, static_cast<int>(Engine::AnalyticsClient::maxQueuedItems) + overflow);
    Step(2 * frameSeconds);
    // Five items were pushed out, but the warning is expected once, not once for each.
    EXPECT_EQ(log_.Messages(LogLevel::Warning),
              std::vector<std::string>{
                  "Analytics: 10000 items are waiting to be sent, so the oldest make room for new ones"});

    Restart();
    Initialize(service_.Url());
    // 10,000 items make 100 batches of 100; at one batch a frame that takes under two seconds.
    StepUntilDelivered(10);
    EXPECT_EQ(Names(service_.Delivered()),
              EventNames(overflow, static_cast<int>(Engine::AnalyticsClient::maxQueuedItems) + overflow));
}

TEST_P(AnalyticsClientTest, AQueueThatCannotBeReadStartsEmptyAndIsNamedInTheLog) {
    // Damage at three depths: text that is not JSON, JSON whose "items" is not a list, and the
    // right outline around a batch whose id is too short and whose item has nothing but an id.
    const std::string contents[] = {
        "not json",
        R"({"items": 3})",
        R"({"items": [], "batch": {"batch_id": "short", "items": [{"id": "x"}]}})",
    };
    for (const std::string& content : contents) {
        SCOPED_TRACE(content);
        // The temporary stream replaces the file's contents and closes at the end of the
        // statement, so they are on disk before the client opens it.
        std::ofstream(QueuePath()) << content;
        log_.Clear();
        // The queue is read when the client is constructed, so the error is expected without
        // Initialize, and the log has to be cleared before this call.
        Restart();
        EXPECT_EQ(client_->QueuedCount(), 0u);
        const auto errors = log_.Messages(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("Analytics: the queue " + QueuePath() + " cannot be read"),
                  std::string::npos)
            << errors[0];
    }
    // It goes on working, and the file is a queue again.
    Initialize(service_.Url());
    LogEvents(0, 3);
    StepUntilDelivered(1);
    EXPECT_EQ(Names(service_.Delivered()), EventNames(0, 3));
    // Delivered items must also be gone from the file, or the new client would load them again.
    Restart();
    EXPECT_EQ(client_->QueuedCount(), 0u);
}

TEST_P(AnalyticsClientTest, ARefusedConnectionIsRetriedAndNothingIsSentWithoutAnAddress) {
    // Starting and stopping a server yields an address where nothing listens any more, so the real
    // transport meets a refused connection without the outage switch.
    Testing::LoopbackServer closed;
    closed.Start();
    const std::string refusedUrl = closed.Url("/analytics");
    closed.Stop();
    Initialize(refusedUrl);
    LogEvents(0, 3);
    // The first retry comes within a second, so three seconds allow at least two attempts. The
    // items stay queued throughout.
    Step(3);
    EXPECT_GE(transport_.attempts, 2);
    EXPECT_EQ(client_->QueuedCount(), 3u);

    Restart();
    log_.Clear();
    // The transport outlives the client and keeps counting, so the total so far is the baseline.
    const int attempts = transport_.attempts;
    Initialize("");
    Step(3);
    EXPECT_EQ(transport_.attempts, attempts);
    // Nothing was logged since the restart: these are the three items reloaded from the file.
    EXPECT_EQ(client_->QueuedCount(), 3u);
    EXPECT_TRUE(Logged(LogLevel::Info, "no server address is set"));
}

// With 0 there are no worker threads, so jobs run on the test's own thread; with 2, requests are
// sent alongside it.
INSTANTIATE_TEST_SUITE_P(WorkerThreads, AnalyticsClientTest, ::testing::Values(0, 2));

}  // namespace
