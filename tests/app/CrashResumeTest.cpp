#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"
#include "tests/support/TempDirectory.h"

namespace {

// The passages a run of the built program showed before it was killed, once it had shown `killAfter`.
std::vector<std::string> RunAndKill(const std::string& dataFolder, const std::string& script,
                                    std::size_t killAfter) {
    int output[2];
    if (pipe(output) != 0) {
        ADD_FAILURE() << "pipe failed";
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        close(output[1]);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDERR_FILENO);
        // No remote values, as on a machine without a service.
        setenv("NARRATIVE_REMOTE_CONFIG_URL", "", 1);
        execl(NARRATIVE_EXECUTABLE, "narrative", "run", "--data-dir", dataFolder.c_str(), "--seconds", "3",
              "--script", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(output[1]);
    FILE* lines = fdopen(output[0], "r");
    std::vector<std::string> shown;
    char* line = nullptr;
    std::size_t capacity = 0;
    bool killed = false;
    // What the child printed before it died still waits in the pipe: read on to the end.
    while (getline(&line, &capacity, lines) > 0) {
        shown.push_back(nlohmann::json::parse(line)["name"]);
        if (!killed && shown.size() >= killAfter) {
            kill(child, SIGKILL);
            killed = true;
        }
    }
    free(line);
    fclose(lines);
    waitpid(child, nullptr, 0);
    return shown;
}

// A passage's line is printed as it comes in and the game is saved as it has come in, so a kill at any
// moment loses at most the passage being entered: the next start resumes the last one shown or the one
// before it, never the start of the story.
TEST(CrashResumeTest, AKillAfterAnyPassageResumesThatPassageOrTheOneBefore) {
    const std::string script = std::string(NARRATIVE_SOURCE_DIR) + "/tests/app/playthroughs/old/00.script";
    for (std::size_t killAfter : {2u, 4u, 6u}) {
        SCOPED_TRACE(killAfter);
        Testing::TempDirectory scratch;
        const std::string data = scratch.File("data");
        const std::vector<std::string> shown = RunAndKill(data, script, killAfter);
        ASSERT_GE(shown.size(), killAfter);

        Testing::ProgramOutcome resumed =
            Testing::RunProgram("run --data-dir '" + data + "' --seconds 3", scratch);
        ASSERT_EQ(resumed.exitCode, 0) << resumed.err;
        const std::string at = nlohmann::json::parse(resumed.out.substr(0, resumed.out.find('\n')))["name"];
        EXPECT_TRUE(at == shown.back() || at == shown[shown.size() - 2])
            << "resumed at " << at << " after " << testing::PrintToString(shown);
    }
}

}  // namespace
