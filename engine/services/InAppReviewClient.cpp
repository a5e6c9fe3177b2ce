/*
 * Simulates a two-step review flow whose outcome is fixed by the options given at construction.
 * Each call counts itself, settles its result and logs it at once, then posts a job whose
 * completion hands that result to the caller's operation. The delay through the queue means
 * callers have to wait for the operation even though the result is already known.
 */
#include "engine/services/InAppReviewClient.h"

#include <string>

#include "engine/base/JobQueue.h"
#include "engine/base/Log.h"

namespace Engine {

InAppReviewClient::Options InAppReviewClient::OptionsFromSetting(std::string_view behaviour) {
    if (behaviour == "fail") {
        return {.requestError = simulatedError, .launchError = 0};
    }
    if (behaviour == "fail_launch") {
        return {.requestError = 0, .launchError = simulatedError};
    }
    if (!behaviour.empty() && behaviour != "succeed") {
        Log::Warning(
            "In-app review: the setting \"in_app_review\" is \"{}\", which is none of succeed, fail "
            "and fail_launch; it succeeds",
            behaviour);
    }
    // The defaults hold 0 for both error codes, so an empty, "succeed" or unknown setting lets
    // both steps succeed.
    return {};
}

AsyncOperation<InAppReviewClient::FlowRequest> InAppReviewClient::RequestReviewFlow() {
    // Failed requests count too, whereas a flow id is used up only by a successful one: the first
    // success gets id 1.
    ++requestCount_;
    FlowRequest request{.errorCode = options_.requestError, .flowInfo = std::nullopt};
    if (request.errorCode == 0) {
        request.flowInfo = FlowInfo{++lastFlowId_};
        Log::Info("In-app review: flow {} requested", request.flowInfo->id);
    } else {
        Log::Info("In-app review: the flow request failed with error {}", request.errorCode);
    }
    AsyncOperation<FlowRequest> operation;
    // The lambdas hold copies of the operation and the result and nothing of the client, so a
    // pending completion does not depend on the client still existing.
    jobs_.Post([operation, request]() mutable -> JobQueue::Completion {
        return [operation, request]() mutable { operation.Complete(request); };
    });
    return operation;
}

AsyncOperation<int> InAppReviewClient::LaunchReviewFlow(FlowInfo flowInfo) {
    ++launchCount_;
    const int errorCode = options_.launchError;
    if (errorCode == 0) {
        Log::Info("In-app review: flow {} launched", flowInfo.id);
    } else {
        Log::Info("In-app review: the launch of flow {} failed with error {}", flowInfo.id, errorCode);
    }
    AsyncOperation<int> operation;
    jobs_.Post([operation, errorCode]() mutable -> JobQueue::Completion {
        return [operation, errorCode]() mutable { operation.Complete(errorCode); };
    });
    return operation;
}

}  // namespace Engine
