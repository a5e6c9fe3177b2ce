#pragma once

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"
#include "engine/sequence/Task.h"
#include "engine/services/InAppReviewClient.h"

namespace Game {

// Asks the app store for its in-app review dialog, once the story decides the time has come; whether the
// dialog appears is the store's affair, and nothing is retried.
class Review : public Engine::Component, public Engine::SingleInstance<Review> {
public:
    // Starts ReviewInfoAndroid and returns at once. Not before the component's first frame.
    void StartReviewInfo();
    // Requests a review flow and, when that succeeds, launches it.
    Engine::Task<> ReviewInfoAndroid();

    // Created before the first frame.
    Engine::InAppReviewClient* ReviewClient() const { return _reviewClient.get(); }
    // Held from a successful request until its launch has finished.
    const std::optional<Engine::InAppReviewClient::FlowInfo>& ReviewFlowInfo() const {
        return _reviewFlowInfo;
    }

protected:
    void Awake() override;
    void Start() override;

private:
    std::unique_ptr<Engine::InAppReviewClient> _reviewClient;
    std::optional<Engine::InAppReviewClient::FlowInfo> _reviewFlowInfo;
};

}  // namespace Game
