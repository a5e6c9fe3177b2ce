/*
 * Carries out one blocking HTTP exchange per call on a client made for that call, so no connection
 * or state passes from one request to the next. The address is split first, and a bad one ends the
 * call before a client exists. Each way of getting no response becomes a NoAnswer with status 0,
 * while an error status such as 404 is still an answer.
 */
#include "engine/services/HttplibTransport.h"

#include <httplib.h>

#include <charconv>
#include <string_view>

namespace Engine {
namespace {

struct Address {
    std::string host;
    int port = 80;
    std::string path = "/";
};

// "http://host[:port][/path]"; anything else is refused before a socket is opened.
bool ParseAddress(std::string_view url, Address& out) {
    constexpr std::string_view scheme = "http://";
    if (!url.starts_with(scheme)) {
        return false;
    }
    url.remove_prefix(scheme.size());
    const std::size_t slash = url.find('/');
    std::string_view authority = url.substr(0, slash);
    out.path = slash == std::string_view::npos ? "/" : std::string(url.substr(slash));
    if (const std::size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
        const std::string_view port = authority.substr(colon + 1);
        const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), out.port);
        // The whole text after the colon must be a number from 1 to 65535: "80x" stops early and
        // an empty port does not parse, so both are refused.
        if (error != std::errc{} || end != port.data() + port.size() || out.port <= 0 || out.port > 65535) {
            return false;
        }
        authority = authority.substr(0, colon);
    }
    out.host = std::string(authority);
    return !out.host.empty();
}

}  // namespace

HttpResponse HttplibTransport::Send(const HttpRequest& request) {
    Address address;
    if (!ParseAddress(request.url, address)) {
        return HttpResponse::NoAnswer("not an http address");
    }
    httplib::Client client(address.host, address.port);
    client.set_connection_timeout(request.timeout);
    client.set_read_timeout(request.timeout);
    client.set_write_timeout(request.timeout);
    httplib::Headers headers(request.headers.begin(), request.headers.end());

    // A method other than GET and POST sends nothing and takes the same no-answer way out as a
    // failed connection.
    httplib::Result result = request.method == "POST"
                                 ? client.Post(address.path, headers, request.body, request.contentType)
                             : request.method == "GET" ? client.Get(address.path, headers)
                                                       : httplib::Result(nullptr, httplib::Error::Unknown);
    if (!result) {
        return HttpResponse::NoAnswer(httplib::to_string(result.error()));
    }
    HttpResponse response = HttpResponse::Answer(result->status, std::move(result->body));
    response.headers.assign(result->headers.begin(), result->headers.end());
    return response;
}

}  // namespace Engine
