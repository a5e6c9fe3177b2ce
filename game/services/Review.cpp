/*
 * Creates the review client in Start and runs one request-and-launch exchange for each
 * StartReviewInfo call, as a coroutine on this component. StartReviewInfo throws if the client
 * does not exist yet.
 */
#include "game/services/Review.h"

#include <stdexcept>

#include "engine/app/Settings.h"
#include "engine/core/RuntimeContext.h"

namespace Game {

void Review::Awake() {
    ClaimInstance(*this, true);
}

void Review::Start() {
    _reviewClient = std::make_unique<Engine::InAppReviewClient>(
        Context().Jobs(),
        Engine::InAppReviewClient::OptionsFromSetting(Context().GetSettings().Get("in_app_review")));
}

void Review::StartReviewInfo() {
    if (!_reviewClient) {
        throw std::logic_error("Review::StartReviewInfo before the component's first frame");
    }
    (void)StartCoroutine(ReviewInfoAndroid());
}

Engine::Task<> Review::ReviewInfoAndroid() {
    const auto request = co_await _reviewClient->RequestReviewFlow();
    // Any non-zero code ends the exchange quietly, before flow information is stored or a launch
    // attempted.
    if (request.errorCode != 0) {
        co_return;
    }
    // Kept in the member so that it outlives the suspension during the launch, which is given a
    // reference into it.
    _reviewFlowInfo = request.flowInfo;
    // The outcome of the launch changes nothing: the game goes on the same way either way.
    (void)co_await _reviewClient->LaunchReviewFlow(*_reviewFlowInfo);
    _reviewFlowInfo.reset();
}

}  // namespace Game
