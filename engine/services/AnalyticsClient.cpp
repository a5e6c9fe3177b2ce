/*
 * Turns events and user-property changes into JSON items, queues them on disk and posts them in
 * batches. LogEvent and AddUserProperty both end in Queue; Update then cuts a batch, posts the
 * disk write and sends, with at most one request and one posted write under way. The batch stays
 * in the queue until OnAnswer drops it, so a retry carries the same id. Callbacks hold `self_`
 * weakly, so an answer or a finished write that arrives after the client is destroyed does
 * nothing.
 */
#include "engine/services/AnalyticsClient.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/base/JobQueue.h"
#include "engine/base/Log.h"
#include "engine/services/HttpTransport.h"

namespace Engine {
namespace {

constexpr double firstBackoffSeconds = 1;
constexpr double longestBackoffSeconds = 60;
constexpr std::chrono::milliseconds requestTimeout{5'000};

std::int64_t NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Serialised once, on a single line, because SendBatch later pastes the items into the request
// body as they are.
std::string Compact(const nlohmann::ordered_json& item) {
    // Text that is not UTF-8 (a passage name from a damaged story) is sent with replacement characters.
    return item.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// "Retry-After" in seconds; the date form is not used by the services this client talks to.
std::optional<double> RetryAfterSeconds(const HttpResponse& response) {
    const std::string header = response.Header("Retry-After");
    int seconds = 0;
    const auto [end, error] = std::from_chars(header.data(), header.data() + header.size(), seconds);
    // The whole header must be a non-negative integer: "120" gives 120, while "1.5" stops at the
    // dot and a date fails at its first letter, so both give none and the caller falls back to
    // Backoff.
    if (header.empty() || error != std::errc{} || end != header.data() + header.size() || seconds < 0) {
        return std::nullopt;
    }
    return seconds;
}

std::string Reason(const HttpResponse& response) {
    return response.Answered() ? "status " + std::to_string(response.status) : response.transportError;
}

}  // namespace

AnalyticsClient::AnalyticsClient(JobQueue& jobs, HttpTransport& transport, FileSystem& files,
                                 std::string queuePath)
    : jobs_(jobs),
      transport_(transport),
      queue_(files, std::move(queuePath)),
      random_(std::random_device{}()),
      self_(std::make_shared<AnalyticsClient*>(this)) {}

AnalyticsClient::~AnalyticsClient() = default;

void AnalyticsClient::Initialize(std::string apiKey) {
    apiKey_ = std::move(apiKey);
    if (apiKey_.empty()) {
        Log::Info("Analytics: no API key is set, so events stay queued in the data folder");
    } else if (serverUrl_.empty()) {
        Log::Info("Analytics: no server address is set, so events stay queued in the data folder");
    }
    // The flag keeps a repeated Initialize from opening a second session; EndSession clears it.
    if (trackSessions_ && !sessionStarted_) {
        sessionStarted_ = true;
        LogEvent("session_start");
    }
}

void AnalyticsClient::LogEvent(const std::string& name, const Properties& properties) {
    nlohmann::ordered_json item{{"id", NewId()}, {"kind", "event"}, {"name", name}};
    // `shown` points into `item`, whose ordered storage may move when another key is added, so
    // "time" is set only after the last use of `shown`. Starting from an object makes an event
    // without properties carry {} and not null.
    nlohmann::ordered_json& shown = item["properties"] = nlohmann::ordered_json::object();
    std::string line = "Analytics event \"" + name + "\"";
    for (const auto& [key, value] : properties) {
        shown[key] = value;
        line += " " + key + "=\"" + value + "\"";
    }
    item["time"] = NowMilliseconds();
    if (logging_) {
        Log::Info(line);
    }
    if (observer_) {
        observer_(name, properties);
    }
    Queue(Compact(item));
}

void AnalyticsClient::AddUserProperty(const std::string& name, const PropertyValue& value) {
    nlohmann::ordered_json item{
        {"id", NewId()}, {"kind", "user_property"}, {"operation", "add"}, {"property", name}};
    std::string text;
    // An integer stays a JSON number and text stays a string. A further alternative in
    // PropertyValue would need its own branch, since std::get in the else branch throws for it.
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        item["value"] = *number;
        text = std::to_string(*number);
    } else {
        item["value"] = std::get<std::string>(value);
        text = "\"" + std::get<std::string>(value) + "\"";
    }
    item["time"] = NowMilliseconds();
    if (logging_) {
        Log::Info("Analytics user property \"" + name + "\" add " + text);
    }
    Queue(Compact(item));
}

void AnalyticsClient::Queue(std::string item) {
    // Push stands first so that it runs for every item; with the flag tested first, items would no
    // longer be queued once the warning had been given.
    if (!queue_.Push(std::move(item), maxQueuedItems) && !overflowLogged_) {
        overflowLogged_ = true;
        Log::Warning("Analytics: {} items are waiting to be sent, so the oldest make room for new ones",
                     maxQueuedItems);
    }
}

void AnalyticsClient::EndSession() {
    // The closing event is queued before the write below, so the saved queue includes it. Clearing
    // the flag keeps a second call from logging another end.
    if (sessionStarted_) {
        sessionStarted_ = false;
        LogEvent("session_end");
    }
    WriteQueue();
}

void AnalyticsClient::Update(double unscaledSeconds) {
    // Clamping yields exactly 0, which the equality test below relies on: 0.01 s left less a frame
    // of 0.016 s gives 0, not -0.006.
    waitSeconds_ = std::max(0.0, waitSeconds_ - unscaledSeconds);
    const bool due =
        !sending_ && waitSeconds_ == 0 && !apiKey_.empty() && !serverUrl_.empty() && !queue_.Empty();
    // A batch that is already cut, such as one waiting for a retry, is sent again unchanged and
    // not merged with newer items.
    if (due && !queue_.CurrentBatch()) {
        (void)queue_.Cut(NewId(), maxBatchItems);
    }
    // Posted first, so that a batch just cut is on disk before it leaves (certainly so without worker
    // threads), and a restart sends it again under the same id.
    if (!writing_ && queue_.Changed()) {
        PostWrite();
    }
    if (due) {
        SendBatch();
    }
}

// Mirrors the conditions in Update, so a change to one belongs in the other. None is returned
// while only a running request or write is awaited, as its callback decides what comes next.
std::optional<double> AnalyticsClient::SecondsUntilDue() const {
    if (!writing_ && queue_.Changed()) {
        return 0.0;
    }
    if (!sending_ && !apiKey_.empty() && !serverUrl_.empty() && !queue_.Empty()) {
        return waitSeconds_;
    }
    return std::nullopt;
}

void AnalyticsClient::WriteQueue() {
    OnWritten(queue_.Save());
}

void AnalyticsClient::PostWrite() {
    // Set before Post, so that a completion run from inside Post would still be the one to clear
    // it.
    writing_ = true;
    std::weak_ptr<AnalyticsClient*> self = self_;
    // The job itself uses only `write`; the client's members are left to the returned completion,
    // which first checks that the client still exists.
    jobs_.Post([self, write = queue_.TakeWrite()]() {
        Result<void> written = write();
        return JobQueue::Completion([self, written] {
            if (auto client = self.lock()) {
                AnalyticsClient& it = **client;
                it.writing_ = false;
                if (!written) {
                    it.queue_.WriteFailed();
                }
                it.OnWritten(written);
            }
        });
    });
}

void AnalyticsClient::OnWritten(const Result<void>& written) {
    // Logged once while the failure lasts: the queue is written again each frame until it succeeds.
    if (!written && !saveFailing_) {
        Log::Error("Analytics: the queue cannot be written: " + written.ErrorMessage());
    }
    // Cleared by a success, so a later failure is logged anew.
    saveFailing_ = !written;
}

void AnalyticsClient::SendBatch() {
    // Needs a current batch; Update sees to that by cutting one before it calls this.
    const AnalyticsQueue::Batch& batch = *queue_.CurrentBatch();
    HttpRequest request{.method = "POST",
                        .url = serverUrl_,
                        .headers = {{"X-Api-Key", apiKey_}},
                        .body = R"({"batch_id":")" + batch.id + R"(","sent_at":)" +
                                std::to_string(NowMilliseconds()) + R"(,"items":[)",
                        .contentType = "application/json",
                        .timeout = requestTimeout};
    // The items are finished JSON, so they are joined with commas and not parsed or escaped again;
    // two items a and b become "items":[a,b].
    for (std::size_t i = 0; i < batch.items.size(); ++i) {
        request.body += (i == 0 ? "" : ",") + batch.items[i];
    }
    request.body += "]}";
    sending_ = true;
    std::weak_ptr<AnalyticsClient*> self = self_;
    transport_.SendAsync(jobs_, std::move(request), [self](const HttpResponse& response) {
        if (auto client = self.lock()) {
            (*client)->OnAnswer(response);
        }
    });
}

void AnalyticsClient::OnAnswer(const HttpResponse& response) {
    sending_ = false;
    // Id and size are copied because the log lines below use them after DropBatch.
    const std::string batchId = queue_.CurrentBatch()->id;
    const std::size_t items = queue_.CurrentBatch()->items.size();
    if (response.Succeeded()) {
        failures_ = 0;
        queue_.DropBatch();
        if (logging_) {
            Log::Info("Analytics: batch {} of {} items delivered", batchId, items);
        }
    } else if (response.status == 429) {
        // 429 is tested ahead of the other 4xx codes, which drop the batch; here it is kept. The
        // failure count stays as it was, so without a usable header and with no earlier failures
        // the wait is 0.5 to 1 s.
        waitSeconds_ = RetryAfterSeconds(response).value_or(Backoff());
        Log::Warning("Analytics: the service asks to wait; batch {} goes again in {:.1f} s", batchId,
                     waitSeconds_);
    } else if (response.status >= 400 && response.status < 500) {
        // A refusal is final for this batch: dropping it lets later items go out, where a retry
        // would hold them up behind it.
        failures_ = 0;
        queue_.DropBatch();
        Log::Error("Analytics: the service refused batch {} with status {}; its {} items are dropped",
                   batchId, response.status, items);
    } else {
        // Raised before Backoff reads it, so the first failure counts as 1.
        ++failures_;
        waitSeconds_ = Backoff();
        Log::Warning("Analytics: batch {} was not delivered ({}); it goes again in {:.1f} s", batchId,
                     Reason(response), waitSeconds_);
    }
}

// The ceiling doubles with each failure and the wait is drawn from its upper half, which spreads
// out clients that failed together. One failure gives 0.5 to 1 s, three give 2 to 4 s, and from
// the seventh on 64 is capped to 60, giving 30 to 60 s.
double AnalyticsClient::Backoff() {
    const double ceiling =
        std::min(longestBackoffSeconds, firstBackoffSeconds * std::pow(2.0, std::max(0, failures_ - 1)));
    return std::uniform_real_distribution<double>(ceiling / 2, ceiling)(random_);
}

std::string AnalyticsClient::NewId() {
    static constexpr char digits[] = "0123456789abcdef";
    std::string id(32, '0');
    for (std::size_t half = 0; half < 2; ++half) {
        // Each draw fills 16 digits, lowest four bits first, so 0x2F would give "f2" and then
        // zeros. This counts on a generator with 64-bit results; a narrower one would leave the
        // tail of each half at zero.
        std::uint64_t bits = random_();
        for (std::size_t i = 0; i < 16; ++i, bits >>= 4) {
            id[half * 16 + i] = digits[bits & 0xF];
        }
    }
    return id;
}

}  // namespace Engine
