#pragma once

#include <string>

namespace Engine {

// A failure at an edge of the program (a file, a key, a document): the message names what failed and why.
struct Error {
    std::string message;
};

}  // namespace Engine
