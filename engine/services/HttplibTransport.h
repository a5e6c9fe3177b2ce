#pragma once

#include "engine/services/HttpTransport.h"

namespace Engine {

// The real transport, over cpp-httplib. Plain http only: the services this game talks to on a developer's
// machine are on loopback, and a shipped build would put its TLS transport behind the same interface.
class HttplibTransport final : public HttpTransport {
public:
    HttpResponse Send(const HttpRequest& request) override;
};

}  // namespace Engine
