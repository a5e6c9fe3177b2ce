#include "engine/base/SessionContext.h"

#include <atomic>

#include "engine/base/SessionScope.h"
#include "engine/base/detail/LogSinks.h"

namespace Engine {

SessionContext::SessionContext() : log_(std::make_shared<detail::LogSinks>()) {}

SessionContext::~SessionContext() {
    SessionScope running(*this);
    // One at a time from the newest, so that an object that asks for another while it goes still finds the
    // older ones (or makes a new one, which goes next).
    while (!owned_.empty()) {
        auto [index, slot] = std::move(owned_.back());
        owned_.pop_back();
        byType_[index] = nullptr;
        slot.reset();
    }
}

std::size_t SessionContext::NextSlotIndex() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

SessionContext& SessionContext::Process() {
    // Never destroyed: code may still log while the process exits.
    static SessionContext* process = new SessionContext();
    return *process;
}

void SessionContext::Keep(std::size_t index, std::unique_ptr<SlotBase> slot) {
    if (byType_.size() <= index) {
        byType_.resize(index + 1, nullptr);
    }
    byType_[index] = slot.get();
    owned_.emplace_back(index, std::move(slot));
}

}  // namespace Engine
