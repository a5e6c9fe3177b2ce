#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/services/AnalyticsQueue.h"

namespace Engine {

class FileSystem;
struct HttpResponse;
class HttpTransport;
class JobQueue;

// The product-analytics client the game reports to: events with text properties, and additions to user
// properties. Each is queued in a file of the data folder and sent, oldest first, in batches by HTTP POST
// from a job of the engine's job queue, so no frame waits for the network. A batch that fails for a reason
// that may pass (a server error, no answer, too many requests) is sent again later; one the service refuses
// is dropped. The API key goes only into the request's header: no log line, file or message holds it.
class AnalyticsClient {
public:
    using Properties = std::vector<std::pair<std::string, std::string>>;
    using PropertyValue = std::variant<std::int32_t, std::string>;

    static constexpr std::size_t maxBatchItems = 100;
    // Items kept while none can be sent (about 1.5 MB on disk); past it the oldest go.
    static constexpr std::size_t maxQueuedItems = 10'000;

    // Reads the queue left at `queuePath` by an earlier run. The queue, transport and file layer must
    // outlive the client.
    AnalyticsClient(JobQueue& jobs, HttpTransport& transport, FileSystem& files, std::string queuePath);
    ~AnalyticsClient();
    AnalyticsClient(const AnalyticsClient&) = delete;
    AnalyticsClient& operator=(const AnalyticsClient&) = delete;

    // Where batches are posted: an absolute http address.
    void SetServerUrl(std::string url) { serverUrl_ = std::move(url); }
    // Writes each event and user-property operation to the log as it is queued.
    void SetLogging(bool enabled) { logging_ = enabled; }
    // Initialize then queues "session_start", and EndSession "session_end".
    void SetTrackSessionEvents(bool enabled) { trackSessions_ = enabled; }
    // Nothing is sent until there is a key and a server address; until then items stay queued.
    void Initialize(std::string apiKey);
    void LogEvent(const std::string& name, const Properties& properties = {});
    // Called with every event as it is logged, for tools that keep a transcript of a play; one at a time.
    using EventObserver = std::function<void(const std::string& name, const Properties& properties)>;
    void ObserveEvents(EventObserver observer) { observer_ = std::move(observer); }
    void AddUserProperty(const std::string& name, const PropertyValue& value);
    // The application quits: the session ends and the queue is written.
    void EndSession();

    // Once a frame, with the frame's unscaled seconds: counts down a wait before the next attempt, and posts
    // the jobs that write the queue when it changed and send the next batch when it is due.
    void Update(double unscaledSeconds);
    // Real seconds until Update has something to do (a changed queue to write, a batch to send when its
    // wait is over); none while it waits for nothing but new events or an answer.
    std::optional<double> SecondsUntilDue() const;
    // Writes the queue now, on this thread, as when the application is paused and may not come back.
    void WriteQueue();

    // Items not yet delivered, the batch on its way included.
    std::size_t QueuedCount() const { return queue_.Size(); }

private:
    void Queue(std::string item);
    void PostWrite();
    void SendBatch();
    void OnWritten(const Result<void>& written);
    void OnAnswer(const HttpResponse& response);
    // Seconds before attempt `failures` + 1, doubled after each failure up to a minute, with jitter so that
    // many clients coming back after an outage do not all call at once.
    double Backoff();
    std::string NewId();

    JobQueue& jobs_;
    HttpTransport& transport_;
    AnalyticsQueue queue_;
    std::string serverUrl_;
    std::string apiKey_;
    bool logging_ = false;
    bool trackSessions_ = false;
    bool sessionStarted_ = false;
    bool sending_ = false;
    bool writing_ = false;
    bool saveFailing_ = false;
    bool overflowLogged_ = false;
    int failures_ = 0;
    double waitSeconds_ = 0;
    std::mt19937_64 random_;
    // Answers that arrive after the client has gone are dropped: the completion holds only a weak copy.
    std::shared_ptr<AnalyticsClient*> self_;
    EventObserver observer_;
};

}  // namespace Engine
