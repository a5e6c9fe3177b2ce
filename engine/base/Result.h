#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace Engine {

// What kind of failure an Error is, for the callers that act on the kind and not only report it.
enum class ErrorCode {
    Failed,      // no caller needs to tell this failure from others (a write, a renderer that does not start)
    Absent,      // nothing is there: no such file, no such key
    Unreadable,  // something is there but cannot be opened or read
    Corrupt,     // it was read, but what it holds is not what it must be
};

// A failure at an edge of the program (a file, a key, a document): the message names what failed and why.
struct Error {
    std::string message;
    ErrorCode code = ErrorCode::Failed;

    static Error Absent(std::string message) { return {std::move(message), ErrorCode::Absent}; }
    static Error Unreadable(std::string message) { return {std::move(message), ErrorCode::Unreadable}; }
    static Error Corrupt(std::string message) { return {std::move(message), ErrorCode::Corrupt}; }
};

// The outcome of an operation that can fail for reasons outside the program's control.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::move(value)) {}
    Result(Error error) : state_(std::move(error)) {}

    bool Ok() const { return state_.index() == 0; }
    explicit operator bool() const { return Ok(); }

    T& Value() & {
        assert(Ok() && "Value() of a failed Result");
        return std::get<0>(state_);
    }
    const T& Value() const& {
        assert(Ok() && "Value() of a failed Result");
        return std::get<0>(state_);
    }
    T&& Value() && {
        assert(Ok() && "Value() of a failed Result");
        return std::get<0>(std::move(state_));
    }
    const Error& Failure() const {
        assert(!Ok() && "Failure() of a successful Result");
        return std::get<1>(state_);
    }
    const std::string& ErrorMessage() const { return Failure().message; }
    ErrorCode Code() const { return Failure().code; }

private:
    std::variant<T, Error> state_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error)), ok_(false) {}

    bool Ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const Error& Failure() const {
        assert(!ok_ && "Failure() of a successful Result");
        return error_;
    }
    const std::string& ErrorMessage() const { return Failure().message; }
    ErrorCode Code() const { return Failure().code; }

private:
    Error error_;
    bool ok_ = true;
};

}  // namespace Engine
