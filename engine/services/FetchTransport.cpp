/*
 * Sends HTTP requests from a web page through the browser's fetch. SendAsync flattens the headers
 * into lines, puts the callback in a heap-allocated PendingFetch and passes its address to
 * JavaScript, which starts the fetch and a timer. The outcome comes back through
 * NarrativeFetchAnswered, which takes ownership of the PendingFetch, builds the response and posts
 * it to the job queue, where the callback runs as a completion. An answer that arrives after the
 * transport has gone is dropped.
 */
#include "engine/services/FetchTransport.h"

#include <emscripten.h>

#include <string>
#include <string_view>
#include <utility>

#include "engine/base/SessionContext.h"
#include "engine/base/SessionScope.h"

namespace Engine {
namespace {

// One request on its way: what to do with the answer, and where.
struct PendingFetch {
    // Watches the transport's alive_; only its expiry matters, the bool is not read.
    std::weak_ptr<bool> transport;
    JobQueue* jobs = nullptr;
    SessionContext* session = nullptr;
    HttpTransport::Answered answered;
};

// "name: value" lines, as fetch's headers arrive here.
std::vector<std::pair<std::string, std::string>> HeaderLines(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> headers;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Splits at the first colon, so "date: 10:30" gives "date" and "10:30"; a line without a
        // colon is skipped.
        if (std::size_t colon = line.find(':'); colon != std::string_view::npos) {
            std::string_view value = line.substr(colon + 1);
            while (!value.empty() && value.front() == ' ') {
                value.remove_prefix(1);
            }
            headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
        }
    }
    return headers;
}

}  // namespace
}  // namespace Engine

// The page's side: starts the fetch and hands the answer, or why none came, to FetchAnswered.
// clang-format off
EM_JS(void, NarrativeStartFetch, (void* pending, const char* method, const char* url, const char* headers,
                                  const char* body, int bodyLength, int timeoutMilliseconds), {
    var init = {method: UTF8ToString(method), headers: {}};
    UTF8ToString(headers).split("\n").forEach(function(line) {
        var colon = line.indexOf(':');
        // Skips the empty piece after the last newline. The space after the colon stays in the
        // value, and fetch trims it.
        if (colon > 0) init.headers[line.substring(0, colon)] = line.substring(colon + 1);
    });
    if (bodyLength > 0) init.body = HEAPU8.slice(body, body + bodyLength);
    var controller = new AbortController();
    init.signal = controller.signal;
    var timedOut = false;
    var timer = setTimeout(function() { timedOut = true; controller.abort(); }, timeoutMilliseconds);
    function text(value) {
        // The size is in UTF-8 bytes plus the terminating zero: "é" needs 3.
        var size = lengthBytesUTF8(value) + 1;
        var pointer = _malloc(size);
        stringToUTF8(value, pointer, size);
        return pointer;
    }
    function deliver(status, bytes, headerText, error) {
        clearTimeout(timer);
        // The extra byte keeps the request above zero for an empty body. These buffers are freed
        // as soon as the call below returns, so the C++ side must copy what it keeps.
        var data = _malloc(bytes.length + 1);
        HEAPU8.set(bytes, data);
        var headerPointer = text(headerText);
        var errorPointer = text(error);
        _NarrativeFetchAnswered(pending, status, data, bytes.length, headerPointer, errorPointer);
        _free(data);
        _free(headerPointer);
        _free(errorPointer);
    }
    fetch(UTF8ToString(url), init).then(function(response) {
        var headerText = "";
        response.headers.forEach(function(value, name) { headerText += name + ": " + value + "\n"; });
        return response.arrayBuffer().then(function(buffer) {
            deliver(response.status, new Uint8Array(buffer), headerText, "");
        });
    }).catch(function(error) {
        // Status 0 marks that no answer came. An HTTP error such as 404 does not land here: fetch
        // resolves it, and it is delivered with its own status.
        deliver(0, new Uint8Array(0), "",
                timedOut ? "no answer within " + timeoutMilliseconds + " ms" : String((error && error.message) || error));
    });
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void NarrativeFetchAnswered(void* pendingFetch, int status, const char* body,
                                                            int bodyLength, const char* headers,
                                                            const char* error) {
    using namespace Engine;
    // Takes back the ownership SendAsync gave away, so the early return frees the request too.
    std::unique_ptr<PendingFetch> pending(static_cast<PendingFetch*>(pendingFetch));
    // Checked before `jobs` and `session` are used, so neither pointer is followed once the
    // transport has gone.
    if (pending->transport.expired()) {
        return;
    }
    HttpResponse response =
        status == 0 ? HttpResponse::NoAnswer(error)
                    : HttpResponse::Answer(status, std::string(body, static_cast<std::size_t>(bodyLength)));
    response.headers = HeaderLines(headers);
    // Through the job queue, so the answer is handled between frames and in its session, as a job's is.
    SessionScope running(*pending->session);
    // The job itself does nothing but pass the answer on; the callback runs in the completion it
    // returns.
    pending->jobs->Post([answered = std::move(pending->answered), response = std::move(response)]() {
        return JobQueue::Completion([answered, response]() { answered(response); });
    });
}

namespace Engine {

HttpResponse FetchTransport::Send(const HttpRequest& request) {
    // Blocking here would hold up the page's event loop, which must run for an answer to arrive,
    // so the call fails at once.
    return HttpResponse::NoAnswer("a page cannot wait for " + request.url);
}

void FetchTransport::SendAsync(JobQueue& jobs, HttpRequest request, Answered answered) {
    std::string headers;
    if (!request.body.empty()) {
        headers += "Content-Type: " + request.contentType + "\n";
    }
    for (const auto& [name, value] : request.headers) {
        headers += name + ": " + value + "\n";
    }
    // A raw pointer, because it travels through JavaScript until NarrativeFetchAnswered reclaims
    // it. The current session is stored so the answer is handled in the session that asked.
    auto* pending = new PendingFetch{alive_, &jobs, &SessionContext::Current(), std::move(answered)};
    // The strings are passed as pointers into locals, so the JavaScript side has to read them
    // before this call returns.
    NarrativeStartFetch(pending, request.method.c_str(), request.url.c_str(), headers.c_str(),
                        request.body.data(), static_cast<int>(request.body.size()),
                        static_cast<int>(request.timeout.count()));
}

}  // namespace Engine
