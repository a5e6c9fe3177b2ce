/*
 * Carries either a value or an Error out of a call that can fail. Callers test it with Ok() or in
 * a condition before they read a side, and asserts check that order. The void form has no value to
 * hold, so it keeps a flag beside its error.
 */
#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

#include "engine/base/Error.h"

namespace Engine {

// The outcome of an operation that can fail for reasons outside the program's control.
template <class T>
class [[nodiscard]] Result {
public:
    // Both constructors are implicit, so a function can return a plain value or an Error directly.
    Result(T value) : state_(std::move(value)) {}
    Result(Error error) : state_(std::move(error)) {}

    // Index 0 is the value and index 1 the error.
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
    // Lets a temporary Result give its value up by move, which also serves move-only types.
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
