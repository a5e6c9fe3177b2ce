/*
 * Moves values through three stages: an answer is checked and parsed whole, waits in fetched_, and
 * on activation replaces active_, from which reads are served. Activation also writes the answer's
 * original text to the store, and a later start parses it with the same function that read the
 * answer. The store is loaded lazily, at the first read or ActivateAsync, and storeLoaded_ keeps
 * it from later overwriting newer values. Failures at any stage leave the active values as they
 * were.
 */
#include "engine/services/RemoteConfigClient.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/base/JobQueue.h"
#include "engine/base/Log.h"
#include "engine/json/JsonDocument.h"
#include "engine/save/FileSystem.h"

namespace Engine {

RemoteConfigClient::RemoteConfigClient(RemoteConfigOptions options) : options_(std::move(options)) {
    assert(options_.jobs != nullptr && options_.transport != nullptr && options_.files != nullptr &&
           "a remote-configuration client needs a job queue, a transport and a file layer");
    // A timeout of 30 s becomes 10 s, while one of 3 s stays.
    options_.timeout = std::min(options_.timeout, RemoteConfigOptions::maxTimeout);
}

AsyncOperation<Result<void>> RemoteConfigClient::FetchAsync(std::chrono::seconds cacheExpiration) {
    AsyncOperation<Result<void>> operation;
    const auto now = std::chrono::system_clock::now();
    // With an expiration of 3600 s, a call 20 minutes after a success completes at once and leaves
    // Info() untouched. lastSuccess_ is not stored, so the first fetch of a run asks the service.
    if (cacheExpiration.count() > 0 && lastSuccess_ && now - *lastSuccess_ < cacheExpiration) {
        operation.Complete(Result<void>());
        return operation;
    }
    info_.lastFetchStatus = LastFetchStatus::Pending;
    HttpRequest request;
    request.url = options_.url;
    request.timeout = options_.timeout;
    // Copied before the request is moved away, because the errors built from the answer name the
    // address.
    std::string url = request.url;
    // The callback writes to this client, which therefore has to exist until the answer has been
    // handled.
    options_.transport->SendAsync(*options_.jobs, std::move(request),
                                  [this, operation, url](const HttpResponse& response) {
                                      FinishFetch(operation, ReadAnswer(response, url));
                                  });
    return operation;
}

// Tells three failures apart: no answer is Unreadable, a status outside 200 to 299 is Refused, and
// a bad body keeps the error of its parsing.
Result<RemoteConfigClient::Fetched> RemoteConfigClient::ReadAnswer(const HttpResponse& response,
                                                                   const std::string& url) {
    if (!response.Answered()) {
        return Error::Unreadable("no answer from " + url + " (" + response.transportError + ")");
    }
    if (!response.Succeeded()) {
        return Error::Refused(url + " answered " + std::to_string(response.status));
    }
    auto values = ReadValues(response.body, url);
    if (!values) {
        return values.Failure();
    }
    return Fetched{std::move(values).Value(), response.body};
}

// A JSON object of single values, each kept as text: a string as it is, true and false as "true" and
// "false", a number as its JSON text. Anything else is refused whole.
Result<RemoteConfigClient::Values> RemoteConfigClient::ReadValues(std::string_view json,
                                                                  std::string_view sourceName) {
    auto parsed = JsonDocument::Parse(json, sourceName);
    if (!parsed) {
        return parsed.Failure();
    }
    JsonValue root = parsed.Value()->Root();
    if (!root.IsObject()) {
        return Error::Corrupt(std::string(sourceName) + ": not a JSON object of values");
    }
    Values values;
    for (auto [key, value] : root.GetMembers()) {
        if (value.IsString()) {
            values.insert_or_assign(std::string(key), std::string(value.GetString()));
        } else if (value.IsBool() || value.IsNumber()) {
            values.insert_or_assign(std::string(key), value.CompactJson());
        } else {
            return Error::Corrupt(std::string(sourceName) + ": the value of \"" + std::string(key) +
                                  "\" is not a string, a number or a boolean");
        }
    }
    return values;
}

// The state is updated before the operation completes, so code waiting on it already sees the new
// Info() and can activate. A failure moves fetchTime but not lastSuccess_, so it does not hold
// back the next fetch, and values fetched earlier stay ready for activation.
void RemoteConfigClient::FinishFetch(AsyncOperation<Result<void>> operation, Result<Fetched> fetched) {
    info_.fetchTime = std::chrono::system_clock::now();
    if (!fetched) {
        info_.lastFetchStatus = LastFetchStatus::Failure;
        Log::Warning("Remote configuration: the fetch failed: {}", fetched.ErrorMessage());
        operation.Complete(fetched.Failure());
        return;
    }
    info_.lastFetchStatus = LastFetchStatus::Success;
    lastSuccess_ = info_.fetchTime;
    fetched_ = std::move(fetched).Value();
    operation.Complete(Result<void>());
}

AsyncOperation<Result<void>> RemoteConfigClient::ActivateAsync() {
    AsyncOperation<Result<void>> operation;
    // Has to come before active_ is replaced: a load at the first GetValue afterwards could put
    // the stored values over the new ones.
    LoadStore();
    if (!fetched_) {
        operation.Complete(Result<void>());
        return operation;
    }
    Fetched fetched = std::move(*fetched_);
    // Moving from the optional leaves it engaged; the reset is what makes a second call without a
    // new fetch complete at once.
    fetched_.reset();
    active_ = std::move(fetched.values);
    // The job takes the body, the path and the file layer with it and does not touch the client.
    options_.jobs->Post([operation, body = std::move(fetched.body), path = options_.storePath,
                         files = options_.files]() -> JobQueue::Completion {
        Result<void> written = files->WriteFileAtomic(path, body);
        return [operation, written, path]() mutable {
            if (!written) {
                Log::Warning(
                    "Remote configuration: the activated values could not be kept for the next start: {}",
                    written.ErrorMessage());
            }
            operation.Complete(written);
        };
    });
    return operation;
}

void RemoteConfigClient::Activate(Values values) {
    // Marks the store as read although it was not, or the next GetValue would load the file over
    // these values. Values waiting in fetched_ stay there, and a later ActivateAsync still
    // replaces these.
    storeLoaded_ = true;
    active_ = std::move(values);
}

RemoteValue RemoteConfigClient::GetValue(std::string_view key) {
    LoadStore();
    auto found = active_.find(key);
    return found == active_.end() ? RemoteValue() : RemoteValue(found->second);
}

void RemoteConfigClient::LoadStore() {
    // The flag is set before the read, so a missing or damaged store is tried once per run and not
    // at each GetValue.
    if (std::exchange(storeLoaded_, true)) {
        return;
    }
    auto text = options_.files->ReadFile(options_.storePath);
    if (!text) {
        // An absent file is the normal state before the first activation and is not worth a
        // warning.
        if (text.Code() != ErrorCode::Absent) {
            Log::Warning("Remote configuration: nothing is activated: {}", text.ErrorMessage());
        }
        return;
    }
    auto values = ReadValues(text.Value(), options_.storePath);
    if (!values) {
        Log::Warning("Remote configuration: nothing is activated: {}", values.ErrorMessage());
        return;
    }
    active_ = std::move(values).Value();
}

}  // namespace Engine
