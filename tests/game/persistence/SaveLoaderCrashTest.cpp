#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/save/RealFileSystem.h"
#include "game/persistence/SaveLoader.h"
#include "tests/support/FailingPosixCalls.h"
#include "tests/support/ScopedSession.h"
#include "tests/support/TempDirectory.h"

namespace Game {
namespace {

// Whether the long forms run: NARRATIVE_LONG_TESTS=1.
bool LongForm() {
    const char* flag = std::getenv("NARRATIVE_LONG_TESTS");
    return flag != nullptr && std::string(flag) == "1";
}

// The store of the `round`-th save of a growing game: "round" and one key per round before it.
void FillRound(int round) {
    SaveLoader::AddToSavedData("round", std::int32_t{round});
    SaveLoader::AddToSavedData("key_" + std::to_string(round),
                               std::string(static_cast<std::size_t>(round % 97) * 11, 'p'));
}

// Empty when the store is exactly what FillRound left after `round` rounds; else what is wrong.
std::string CheckRound(int round) {
    const ValueMap& store = *SaveLoader::GetFromSavedData();
    std::int32_t saved = -1;
    if (!SaveLoader::TryGetFromSavedData("round", saved) || saved != round) {
        return "round " + std::to_string(saved) + " instead of " + std::to_string(round);
    }
    if (store.Size() != static_cast<std::size_t>(round) + 1) {
        return std::to_string(store.Size()) + " keys in round " + std::to_string(round);
    }
    for (int each = 1; each <= round; ++each) {
        std::string text;
        if (!SaveLoader::TryGetFromSavedData("key_" + std::to_string(each), text) ||
            text.size() != static_cast<std::size_t>(each % 97) * 11) {
            return "key_" + std::to_string(each) + " is wrong in round " + std::to_string(round);
        }
    }
    return {};
}

// Loads what the folder holds in a run of its own; the round it holds, or -1 (with a test failure) when it
// is not one whole round.
int LoadedRound(const std::string& folder) {
    Testing::ScopedSession nextRun;
    Engine::LogCapture log;
    Engine::RealFileSystem disk;
    Engine::DataFolder data(folder, disk);
    auto loaded = SaveLoader(data).Load();
    EXPECT_TRUE(loaded) << (loaded ? "" : loaded.ErrorMessage());
    if (!loaded) {
        return -1;
    }
    EXPECT_EQ(loaded.Value(), SaveLoader::Source::SavedFile);
    std::int32_t round = -1;
    SaveLoader::TryGetFromSavedData("round", round);
    std::string wrong = CheckRound(round);
    EXPECT_EQ(wrong, "");
    return wrong.empty() ? round : -1;
}

// Saves round after round in a child process and tells each finished round through `done`.
[[noreturn]] void SaveForever(const std::string& folder, int done) {
    Testing::ScopedSession session;
    Engine::RealFileSystem disk;
    Engine::DataFolder data(folder, disk);
    SaveLoader loader(data);
    for (int round = 1;; ++round) {
        FillRound(round);
        if (!loader.Save()) {
            _exit(1);
        }
        if (write(done, &round, sizeof round) != static_cast<ssize_t>(sizeof round)) {
            _exit(2);
        }
    }
}

// A SIGKILL at any moment of a save leaves the round before or the round being written, whole. The moments
// come from recorded seeds, so a failing round can be played again; the long form kills 1,000 times.
TEST(SaveLoaderCrashTest, KillAtAnyMomentLeavesTheOldOrTheNewStoreWhole) {
    const int rounds = LongForm() ? 1000 : 15;
    std::mt19937 seeds(20261224);
    for (int round = 0; round < rounds; ++round) {
        const unsigned seed = static_cast<unsigned>(seeds());
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        Testing::TempDirectory folder;
        int done[2];
        ASSERT_EQ(pipe(done), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(done[0]);
            SaveForever(folder.Path().string(), done[1]);
        }
        close(done[1]);
        const int waitFor = std::uniform_int_distribution<int>(0, 8)(random);
        int acknowledged = 0;
        for (int each = 0; each < waitFor; ++each) {
            ASSERT_EQ(read(done[0], &acknowledged, sizeof acknowledged),
                      static_cast<ssize_t>(sizeof acknowledged));
        }
        // A few microseconds more, so the kill lands anywhere in the next save.
        volatile unsigned spin = 0;
        for (unsigned each = std::uniform_int_distribution<unsigned>(0, 400000)(random); each > 0; --each) {
            spin = spin + 1;
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself: " << WEXITSTATUS(status);
        for (int late = 0; read(done[0], &late, sizeof late) == static_cast<ssize_t>(sizeof late);) {
            acknowledged = late;
        }
        close(done[0]);

        if (acknowledged == 0 && !std::filesystem::exists(folder.File("savedGame.gd"))) {
            continue;  // killed before the first save ended
        }
        int loaded = LoadedRound(folder.Path().string());
        EXPECT_TRUE(loaded == acknowledged || loaded == acknowledged + 1)
            << "loaded round " << loaded << " after round " << acknowledged << " was saved";
    }
}

class SaveLoaderFaultTest : public testing::Test {
protected:
    // Saves `round` rounds with the real calls.
    void SaveRounds(int round) {
        Testing::ScopedSession run;
        SaveLoader loader(data);
        for (int each = 1; each <= round; ++each) {
            FillRound(each);
        }
        ASSERT_TRUE(loader.Save());
    }

    Testing::TempDirectory folder;
    Engine::RealFileSystem disk;
    Engine::DataFolder data{folder.Path().string(), disk};
};

// A power cut after any step of a save (open, each write, flush, backup, rename, folder flush), with what
// was written and not flushed lost: the next load finds the old store or the new one, never a part.
TEST_F(SaveLoaderFaultTest, PowerCutAfterAnyStepLeavesTheOldOrTheNewStore) {
    SaveRounds(5);
    for (int cut = 0;; ++cut) {
        SCOPED_TRACE("power cut after " + std::to_string(cut) + " calls");
        Testing::FailingPosixCalls calls;
        calls.LimitWrites(64);  // several writes, each a moment to cut
        calls.CutPowerAfter(cut);
        Engine::RealFileSystem failingDisk(calls);
        Engine::DataFolder failingData(folder.Path().string(), failingDisk);
        bool saved = false;
        {
            Testing::ScopedSession run;
            Engine::LogCapture log;
            for (int each = 1; each <= 6; ++each) {
                FillRound(each);
            }
            saved = SaveLoader(failingData).Save().Ok();
        }
        calls.PowerCut();
        int loaded = LoadedRound(folder.Path().string());
        if (saved) {
            EXPECT_EQ(loaded, 6);
            break;
        }
        EXPECT_TRUE(loaded == 5 || loaded == 6) << "loaded round " << loaded;
        SaveRounds(5);
    }
}

struct Injected {
    const char* name;
    int error;
    bool always;
};

void PrintTo(const Injected& each, std::ostream* out) {
    *out << each.name;
}

class SaveLoaderInjectedFaultTest : public SaveLoaderFaultTest,
                                    public testing::WithParamInterface<Injected> {};

// The Nth system call fails, for N = 1, 2, ... until the save goes through untouched: a failed save says so
// and the previous file still loads; a save that succeeds wrote the new store.
TEST_P(SaveLoaderInjectedFaultTest, FailedSaveKeepsThePreviousFileLoadable) {
    const Injected& injected = GetParam();
    SaveRounds(3);
    for (int failing = 1;; ++failing) {
        SCOPED_TRACE("call " + std::to_string(failing) + " fails");
        Testing::FailingPosixCalls calls;
        calls.FailOperation(failing, injected.error, injected.always);
        Engine::RealFileSystem failingDisk(calls);
        Engine::DataFolder failingData(folder.Path().string(), failingDisk);
        Engine::Result<void> saved;
        {
            Testing::ScopedSession run;
            Engine::LogCapture log;
            for (int each = 1; each <= 4; ++each) {
                FillRound(each);
            }
            saved = SaveLoader(failingData).Save();
            if (!saved) {
                EXPECT_THAT(saved.ErrorMessage(), testing::HasSubstr(folder.File("savedGame.gd")));
                EXPECT_THAT(saved.ErrorMessage(),
                            testing::HasSubstr(std::system_category().message(injected.error)));
                EXPECT_EQ(log.Messages(Engine::LogLevel::Error),
                          std::vector<std::string>{saved.ErrorMessage()});
            }
        }
        EXPECT_EQ(calls.DescriptorsOpen(), 0);
        const int loaded = LoadedRound(folder.Path().string());
        if (calls.Operations() < failing) {
            ASSERT_TRUE(saved);
            EXPECT_EQ(loaded, 4);
            break;
        }
        // Only a folder that could not be flushed leaves the new store in place, and says so.
        const bool newInPlace = saved || saved.ErrorMessage().find(" durably: ") != std::string::npos;
        EXPECT_EQ(loaded, newInPlace ? 4 : 3);
        SaveRounds(3);
    }
}

// The same for a load: it gives the saved store, or fails leaving the file where it is; it never renames
// or reads as damaged a file it could not read.
TEST_P(SaveLoaderInjectedFaultTest, FailedLoadNeverMovesTheFile) {
    const Injected& injected = GetParam();
    SaveRounds(3);
    const std::string path = folder.File("savedGame.gd");
    for (int failing = 1;; ++failing) {
        SCOPED_TRACE("call " + std::to_string(failing) + " fails");
        Testing::FailingPosixCalls calls;
        calls.FailOperation(failing, injected.error, injected.always);
        Engine::RealFileSystem failingDisk(calls);
        Engine::DataFolder failingData(folder.Path().string(), failingDisk);
        Testing::ScopedSession run;
        Engine::LogCapture log;
        auto loaded = SaveLoader(failingData).Load();
        EXPECT_EQ(calls.Count(Testing::FailingPosixCalls::Call::Rename), 0);
        EXPECT_EQ(calls.DescriptorsOpen(), 0);
        if (loaded) {
            EXPECT_EQ(loaded.Value(), SaveLoader::Source::SavedFile);
            EXPECT_EQ(CheckRound(3), "");
        } else {
            EXPECT_NE(loaded.Code(), Engine::ErrorCode::Corrupt);
            EXPECT_THAT(loaded.ErrorMessage(), testing::HasSubstr(path));
        }
        EXPECT_EQ(LoadedRound(folder.Path().string()), 3);
        if (calls.Operations() < failing) {
            ASSERT_TRUE(loaded);
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Errors, SaveLoaderInjectedFaultTest,
    testing::Values(Injected{"EIOOnce", EIO, false}, Injected{"EIOAlways", EIO, true},
                    Injected{"ENOSPCOnce", ENOSPC, false}, Injected{"ENOSPCAlways", ENOSPC, true},
                    Injected{"EINTROnce", EINTR, false}, Injected{"EINTRAlways", EINTR, true},
                    Injected{"EAGAINOnce", EAGAIN, false}, Injected{"EAGAINAlways", EAGAIN, true},
                    Injected{"EMFILEOnce", EMFILE, false}, Injected{"EMFILEAlways", EMFILE, true},
                    Injected{"EACCESOnce", EACCES, false}, Injected{"EACCESAlways", EACCES, true}),
    [](const testing::TestParamInfo<Injected>& each) { return std::string(each.param.name); });

}  // namespace
}  // namespace Game
