#pragma once

#include <string>

#include "tests/support/TempDirectory.h"

namespace Testing {

// What a run of the built program left: its exit code and both output streams.
struct ProgramOutcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the built program with `arguments` (already quoted for the shell) and no input; its output streams
// go through files in `scratch`. Its remote values come from an address that refuses connections.
ProgramOutcome RunProgram(const std::string& arguments, const TempDirectory& scratch);

// The whole contents of a file, bytes as they are; empty when it cannot be read.
std::string ReadWholeFile(const std::string& file);

}  // namespace Testing
