#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

// A list of handlers that a control calls (a button's click, a scroll view's centred panel). A handler can be
// removed by the id that adding it returned; handlers added or removed while the event runs take effect from
// its next run.
template <class... Args>
class UiEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id AddListener(Handler handler) {
        handlers_.push_back({++lastId_, std::move(handler)});
        return lastId_;
    }
    void RemoveListener(Id id) {
        std::erase_if(handlers_, [id](const Entry& entry) { return entry.id == id; });
    }
    void RemoveAllListeners() { handlers_.clear(); }
    std::size_t ListenerCount() const { return handlers_.size(); }

    void Invoke(Args... args) const {
        std::vector<Entry> running = handlers_;
        for (const Entry& entry : running) {
            entry.handler(args...);
        }
    }

private:
    struct Entry {
        Id id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    Id lastId_ = 0;
};

}  // namespace Engine
