#include "tests/support/ProgramRun.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/LoopbackServer.h"

namespace Testing {
namespace {

// An address on loopback where nothing listens any more, so that connections to it are refused.
std::string RefusedUrl() {
    LoopbackServer server;
    server.Start();
    std::string url = server.Url("/remote-config");
    server.Stop();
    return url;
}

}  // namespace

ProgramOutcome RunProgram(const std::string& arguments, const TempDirectory& scratch) {
    std::string out = scratch.File("stdout");
    std::string err = scratch.File("stderr");
    // The program asks for its remote values where no service answers, as on a machine without one, and
    // never reaches a development server that may be running here.
    static const std::string remoteConfigUrl = RefusedUrl();
    std::string command = "NARRATIVE_REMOTE_CONFIG_URL='" + remoteConfigUrl + "' '" + NARRATIVE_EXECUTABLE +
                          "' " + arguments + " </dev/null >'" + out + "' 2>'" + err + "'";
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
