/*
 * Checks that an installation token is made once, stored in a file and given again by later
 * service objects on the same path, which stand for later starts of the program. Each request is
 * queued as a job and finishes when the fixture pumps the queue.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "engine/base/JobQueue.h"
#include "engine/save/RealFileSystem.h"
#include "engine/services/InstallationService.h"
#include "tests/support/TempDirectory.h"

namespace {

class InstallationServiceTest : public ::testing::Test {
protected:
    Engine::Result<std::string> Token(Engine::InstallationService& service, bool forceRefresh) {
        auto operation = service.GetTokenAsync(forceRefresh);
        jobs_.Pump();
        EXPECT_TRUE(operation.IsDone());
        return operation.Get();
    }
    std::string TokenPath() const { return folder_.File("installation_token"); }

    // Without workers the job runs inside Pump, so Token can read the result straight away.
    Engine::JobQueue jobs_{0};
    Engine::RealFileSystem files_;
    Testing::TempDirectory folder_;
};

TEST_F(InstallationServiceTest, TheTokenIsMadeOnceAndKeptForLaterStarts) {
    Engine::InstallationService first(jobs_, files_, TokenPath());
    auto token = Token(first, true);
    ASSERT_TRUE(token.Ok()) << token.ErrorMessage();
    EXPECT_TRUE(std::regex_match(token.Value(), std::regex("[0-9a-f]{32}")));

    Engine::InstallationService later(jobs_, files_, TokenPath());
    EXPECT_EQ(Token(later, true).Value(), token.Value());

    // A refresh reads the folder again; otherwise the copy of the last answer is given.
    std::ofstream(TokenPath(), std::ios::trunc) << "0123456789abcdef0123456789abcdef";
    // Without a forced refresh the token in memory wins, although the file now holds another one.
    EXPECT_EQ(Token(later, false).Value(), token.Value());
    EXPECT_EQ(Token(later, true).Value(), "0123456789abcdef0123456789abcdef");
}

TEST_F(InstallationServiceTest, AFolderThatCannotBeReadFailsTheRequest) {
    // A directory in the token's place exists but cannot be read as a file. That must be an error
    // naming the path, unlike a missing file, which leads to a new token.
    std::filesystem::create_directory(TokenPath());
    Engine::InstallationService service(jobs_, files_, TokenPath());
    auto token = Token(service, true);
    ASSERT_FALSE(token.Ok());
    EXPECT_NE(token.ErrorMessage().find(TokenPath()), std::string::npos) << token.ErrorMessage();
}

}  // namespace
