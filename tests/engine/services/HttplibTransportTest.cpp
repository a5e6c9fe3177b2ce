/*
 * Drives the transport over real sockets against loopback servers, first for requests that are
 * answered and then for requests that get no HTTP answer at all. The handlers echo what they
 * received, so the client's answer also proves what was sent.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
#include <mutex>

#include "engine/services/HttplibTransport.h"
#include "tests/support/LoopbackServer.h"

namespace {

Engine::HttpRequest Request(std::string method, std::string url, std::string body = {}) {
    Engine::HttpRequest request;
    request.method = std::move(method);
    request.url = std::move(url);
    request.body = std::move(body);
    return request;
}

TEST(HttplibTransportTest, SendsMethodHeadersAndBodyAndReadsTheAnswer) {
    Testing::LoopbackServer server;
    server.Get("/config", [](const httplib::Request& request, httplib::Response& response) {
        // The header value comes back inside the body, so reading "seen" proves that the header
        // travelled.
        response.set_content("{\"key\":\"" + request.get_header_value("X-Probe") + "\"}", "application/json");
    });
    server.Post("/batch", [](const httplib::Request& request, httplib::Response& response) {
        response.status = 202;
        // The request below names no content type, so the echoed application/json is what a body
        // gets by default.
        response.set_content(request.get_header_value("Content-Type") + "|" + request.body, "text/plain");
    });
    server.Start();
    Engine::HttplibTransport transport;

    Engine::HttpRequest probe = Request("GET", server.Url("/config"));
    probe.headers = {{"X-Probe", "seen"}};
    const auto got = transport.Send(probe);
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.body, R"({"key":"seen"})");

    const auto posted = transport.Send(Request("POST", server.Url("/batch"), "[1,2]"));
    // 202 counts as success too, not just 200.
    EXPECT_TRUE(posted.Succeeded());
    EXPECT_EQ(posted.body, "application/json|[1,2]");
}

TEST(HttplibTransportTest, NoAnswerIsStatusZeroWithAReason) {
    Testing::LoopbackServer stopped;
    stopped.Start();
    // The address is taken while the server runs; after Stop nothing listens there and the
    // connection is refused.
    const std::string refusedUrl = stopped.Url("/config");
    stopped.Stop();

    // A server that holds the request until the client has given up.
    Testing::LoopbackServer silent;
    std::mutex mutex;
    std::condition_variable released;
    bool clientGaveUp = false;
    silent.Get("/config", [&](const httplib::Request&, httplib::Response&) {
        std::unique_lock lock(mutex);
        released.wait(lock, [&] { return clientGaveUp; });
    });
    silent.Start();

    Engine::HttplibTransport transport;
    for (const std::string& url : {refusedUrl, std::string("https://127.0.0.1/"), std::string("http://:80/"),
                                   std::string("http://127.0.0.1:99999/"), silent.Url("/config")}) {
        Engine::HttpRequest request = Request("GET", url);
        // Bounds the wait on the silent server, whose handler answers nothing until the loop is
        // over.
        request.timeout = std::chrono::milliseconds(200);
        const auto response = transport.Send(request);
        EXPECT_FALSE(response.Answered()) << url;
        EXPECT_FALSE(response.transportError.empty()) << url;
    }
    {
        std::lock_guard lock(mutex);
        // Set under the mutex that guards the handler's predicate, so the wake-up cannot slip
        // between its check and its wait. Otherwise the handler could block forever and keep its
        // server thread busy.
        clientGaveUp = true;
    }
    released.notify_all();
}

}  // namespace
