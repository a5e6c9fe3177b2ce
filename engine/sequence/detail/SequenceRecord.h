#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/sequence/SequenceState.h"
#include "engine/sequence/Task.h"
#include "engine/sequence/detail/SequenceWaiter.h"

namespace Engine::detail {

// What the scheduler keeps of a started sequence; handles hold it weakly, so it goes when the sequence ends.
struct SequenceRecord {
    std::shared_ptr<SequenceState> state = std::make_shared<SequenceState>();
    Task<>::Handle root;
    std::weak_ptr<const void> owner;
    bool hasOwner = false;
    std::string ownerName;
    std::vector<SequenceWaiter> awaiters;
    std::shared_ptr<std::exception_ptr> outcome = std::make_shared<std::exception_ptr>();

    ~SequenceRecord() {
        if (root) {
            root.destroy();
        }
    }
};

}  // namespace Engine::detail
