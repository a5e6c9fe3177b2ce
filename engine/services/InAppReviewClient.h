#pragma once

#include <cstdint>
#include <optional>

#include "engine/sequence/AsyncOperation.h"

namespace Engine {

class JobQueue;

// The app store's in-app review service, as a stand-in: a review flow is requested, then launched, and
// the store decides whether a dialog really appears. Both operations complete on a later frame (through the
// job queue) with an error code, 0 for none, and write what they do to the log. Tests can make either fail.
class InAppReviewClient {
public:
    // What a successful request hands over for the launch.
    struct FlowInfo {
        std::uint64_t id = 0;
    };
    struct FlowRequest {
        int errorCode = 0;
        std::optional<FlowInfo> flowInfo;  // set when errorCode is 0
    };

    // The queue must outlive the client.
    explicit InAppReviewClient(JobQueue& jobs) : jobs_(jobs) {}

    AsyncOperation<FlowRequest> RequestReviewFlow();
    // Completes with the launch's error code.
    AsyncOperation<int> LaunchReviewFlow(FlowInfo flowInfo);

    // Error codes the next operations end with; 0 lets them succeed.
    void SimulateRequestError(int errorCode) { requestError_ = errorCode; }
    void SimulateLaunchError(int errorCode) { launchError_ = errorCode; }

    int RequestCount() const { return requestCount_; }
    int LaunchCount() const { return launchCount_; }

private:
    JobQueue& jobs_;
    int requestError_ = 0;
    int launchError_ = 0;
    int requestCount_ = 0;
    int launchCount_ = 0;
    std::uint64_t lastFlowId_ = 0;
};

}  // namespace Engine
