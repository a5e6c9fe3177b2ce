#pragma once

#include <memory>

#include "engine/services/HttpTransport.h"

namespace Engine {

// The browser build's transport, over the page's fetch. A page cannot wait for an answer, so requests go
// out at once and their answers come back between frames, through the job queue: the clients see the same
// completions as with a blocking transport. The request's timeout bounds the whole exchange.
class FetchTransport final : public HttpTransport {
public:
    // Never answers: only SendAsync reaches the network.
    HttpResponse Send(const HttpRequest& request) override;
    void SendAsync(JobQueue& jobs, HttpRequest request, Answered answered) override;

private:
    // Answers that arrive after the transport has gone are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Engine
