#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

namespace detail {
struct LogSinks;
}

// What one session of the game owns that code reaches through static calls: the log's sinks, and one object
// of each type asked for (the saved-data store, the single instances, the font engine). Two sessions in one
// process share none of it. A session makes its context current while it runs (SessionScope), and the
// static calls read the current one. Code outside every session (the command line before a game starts)
// gets the process's own context.
class SessionContext {
public:
    SessionContext();
    // The objects go in the reverse order of their creation, with this context current.
    ~SessionContext();
    SessionContext(const SessionContext&) = delete;
    SessionContext& operator=(const SessionContext&) = delete;

    // This session's T, made on first use and kept until the context goes. Main thread only.
    template <class T>
    T& Get() {
        const std::size_t index = SlotIndex<T>();
        if (index < byType_.size() && byType_[index] != nullptr) {
            return static_cast<Slot<T>*>(byType_[index])->value;
        }
        auto slot = std::make_unique<Slot<T>>();
        T& value = slot->value;
        Keep(index, std::move(slot));
        return value;
    }

    // The context of the session running on this thread; outside every scope, the process's.
    static SessionContext& Current() { return current_ != nullptr ? *current_ : Process(); }

    // The log's part, which worker threads reach too; shared so that a capture may outlive the context.
    const std::shared_ptr<detail::LogSinks>& LogSinks() const { return log_; }

private:
    friend class SessionScope;

    struct SlotBase {
        virtual ~SlotBase() = default;
    };
    template <class T>
    struct Slot final : SlotBase {
        T value{};
    };

    // Each type's place in byType_, the same in every context.
    template <class T>
    static std::size_t SlotIndex() {
        static const std::size_t index = NextSlotIndex();
        return index;
    }
    static std::size_t NextSlotIndex();
    static SessionContext& Process();
    void Keep(std::size_t index, std::unique_ptr<SlotBase> slot);

    // Declared first so that it goes last: the other objects may log while they go.
    std::shared_ptr<detail::LogSinks> log_;
    std::vector<std::pair<std::size_t, std::unique_ptr<SlotBase>>> owned_;  // in order of creation
    std::vector<SlotBase*> byType_;

    inline static thread_local SessionContext* current_ = nullptr;
};

}  // namespace Engine
