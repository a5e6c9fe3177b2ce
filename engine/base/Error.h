#pragma once

#include <string>
#include <utility>

namespace Engine {

// What kind of failure an Error is, for the callers that act on the kind and not only report it.
enum class ErrorCode {
    Failed,      // no caller needs to tell this failure from others (a write, a renderer that does not start)
    Absent,      // nothing is there: no such file, no such key
    Unreadable,  // something is there but cannot be opened or read
    Corrupt,     // it was read, but what it holds is not what it must be
    Refused,  // asked for something the program does not do, such as opening an address that is no web page
};

// A failure at an edge of the program (a file, a key, a document): the message names what failed and why.
struct Error {
    std::string message;
    ErrorCode code = ErrorCode::Failed;

    static Error Absent(std::string message) { return {std::move(message), ErrorCode::Absent}; }
    static Error Unreadable(std::string message) { return {std::move(message), ErrorCode::Unreadable}; }
    static Error Corrupt(std::string message) { return {std::move(message), ErrorCode::Corrupt}; }
    static Error Refused(std::string message) { return {std::move(message), ErrorCode::Refused}; }
};

}  // namespace Engine
