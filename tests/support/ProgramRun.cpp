#include "tests/support/ProgramRun.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Testing {

ProgramOutcome RunProgram(const std::string& arguments, const TempDirectory& scratch,
                          const std::string& environment) {
    std::string out = scratch.File("stdout");
    std::string err = scratch.File("stderr");
    std::string command = "env " + environment + " '" + NARRATIVE_EXECUTABLE + "' " + arguments +
                          " </dev/null >'" + out + "' 2>'" + err + "'";
    int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadWholeFile(out), ReadWholeFile(err)};
}

std::string ReadWholeFile(const std::string& file) {
    std::ifstream input(file, std::ios::binary);
    std::ostringstream text;
    text << input.rdbuf();
    return text.str();
}

}  // namespace Testing
