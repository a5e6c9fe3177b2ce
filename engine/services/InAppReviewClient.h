#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/sequence/AsyncOperation.h"

namespace Engine {

class JobQueue;

// The app store's in-app review service, as a stand-in: a review flow is requested, then launched, and
// the store decides whether a dialog really appears. Both operations complete on a later frame (through the
// job queue) with an error code, 0 for none, and write what they do to the log. Whether they succeed on
// this machine is set in the settings.
class InAppReviewClient {
public:
    // The error code of an operation the settings make fail.
    static constexpr int simulatedError = -1;

    // What a successful request hands over for the launch.
    struct FlowInfo {
        std::uint64_t id = 0;
    };
    struct FlowRequest {
        int errorCode = 0;
        std::optional<FlowInfo> flowInfo;  // set when errorCode is 0
    };
    // Error codes the operations end with; 0 lets them succeed.
    struct Options {
        int requestError = 0;
        int launchError = 0;
    };

    // From the setting's text: "succeed" (or nothing), "fail" (the request fails) or "fail_launch". Anything
    // else is logged and read as "succeed".
    static Options OptionsFromSetting(std::string_view behaviour);

    // The queue must outlive the client.
    InAppReviewClient(JobQueue& jobs, Options options) : jobs_(jobs), options_(options) {}

    AsyncOperation<FlowRequest> RequestReviewFlow();
    // Completes with the launch's error code.
    AsyncOperation<int> LaunchReviewFlow(FlowInfo flowInfo);

    int RequestCount() const { return requestCount_; }
    int LaunchCount() const { return launchCount_; }

private:
    JobQueue& jobs_;
    Options options_;
    int requestCount_ = 0;
    int launchCount_ = 0;
    std::uint64_t lastFlowId_ = 0;
};

}  // namespace Engine
