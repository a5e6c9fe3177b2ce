/*
 * Checks how the info engine turns the "(set: $Key= value)" assignments in a passage's text into
 * rows, and how its document is chosen, kept and retried. Each test fills the content folder,
 * calls Start to build a scene with the loader and the remote values, and runs SetUpText through a
 * coroutine while stepping frames. The rows come back as two parallel lists and as a lookup by
 * key. The document is kept after its first successful load, so the order of activating a remote
 * version and loading matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "game/choices/InfoEngine.h"
#include "game/choices/LoaderInfo.h"
#include "game/services/FirebaseAdapter.h"
#include "tests/support/GameFixture.h"
#include "tests/support/StoryBuilder.h"

namespace {

using Engine::LogLevel;
using Strings = std::vector<std::string>;

// Runs the staged sequences the test starts.
class Host : public Engine::Component {};

// Stores the outcome when SetUpText has ended, so an empty optional means it is still running. The
// engine and the result are reached through pointers and have to outlive the coroutine, while the
// name is held by value.
Engine::Task<> Fill(Game::InfoEngine* info, std::string name, std::optional<Engine::Result<void>>* result) {
    *result = co_await info->SetUpText(std::move(name));
}

// The info loader and the remote values it reads, over a content folder the test fills in.
class InfoEngineTest : public Testing::GameFixture {
protected:
    // A test puts its documents into content_ before calling this, because the content is opened
    // here, ahead of the scene that reads it.
    void Start() {
        OpenContent();
        Build("Info", [&](Engine::Scene& scene) {
            Engine::Object& services = scene.CreateObject("Services");
            firebase_ = &services.AddComponent<Game::FirebaseAdapter>();
            services.AddComponent<Game::LoaderInfo>();
            host_ = &services.AddComponent<Host>();
        });
    }

    // SetUpText of `name`, with frames stepped until it has ended.
    Engine::Result<void> SetUpText(Game::InfoEngine& info, const std::string& name) {
        std::optional<Engine::Result<void>> result;
        host_->StartCoroutine(Fill(&info, name, &result));
        // The limit of ten frames makes a load that never ends fail the test instead of hanging
        // it. The error returned below then fails the caller's own check too.
        for (int frame = 0; frame < 10 && !result; ++frame) {
            Step();
        }
        EXPECT_TRUE(result.has_value()) << "SetUpText of " << name << " never ended";
        return result.value_or(Engine::Error{"never ended"});
    }

    Game::FirebaseAdapter* firebase_ = nullptr;
    Host* host_ = nullptr;
};

// The name serves both as the passage's name in the document and as the argument of SetUpText.
// Keys and values belong together by position.
struct AssignmentCase {
    const char* name;
    const char* text;
    Strings keys;
    Strings values;
};

// The key is what stands between "$" and "=", blanks included, so "$Place =" gives "Place ". A
// value is found only after a lower-case marker and an equals sign with a blank behind it;
// otherwise the row stays with "0", as for "$Cost=100". The value ends at the first ")", and an
// equals sign inside it is kept, as in "2=1".
TEST_F(InfoEngineTest, ReadsTheAssignmentsOfEveryPassageOfTheNameInOrder) {
    const AssignmentCase cases[] = {
        {"two_in_order",
         "A loft. (set: $Location= Downtown) and (set: $Image= studio)",
         {"Location", "Image"},
         {"Downtown", "studio"}},
        {"blank_before_equals", "(set: $Place = Harbour)", {"Place "}, {"Harbour"}},
        {"no_blank_after_equals", "(set: $Cost=100)", {"Cost"}, {"0"}},
        {"marker_in_capitals", "(SET: $Mood= calm)", {"Mood"}, {"0"}},
        {"value_holding_equals", "(set: $Deal= 2=1)", {"Deal"}, {"2=1"}},
        {"parenthesis_ends_the_value", "(set: $Note= short) long)", {"Note"}, {"short"}},
        {"marker_without_equals_ends_the_search", "(set: $A= 1) (set: $B", {"A"}, {"1"}},
        {"no_assignments", "Only words.", {}, {}},
    };
    // The cases share one document, so their names must differ; a repeated name would add its rows
    // to the other case's.
    Testing::StoryBuilder document;
    for (const AssignmentCase& test : cases) {
        document.Passage(test.name).Text(test.text).Done();
    }
    // A second passage of the same name adds its rows after the first one's.
    document.Passage("two_in_order").Text("(set: $Price= $200K)").Done();
    content_.Text("JSON_Info_Old", document.Build());
    Start();

    for (const AssignmentCase& test : cases) {
        // A new engine for each case makes sure that no rows of an earlier one are in the lists.
        Game::InfoEngine info;
        ASSERT_TRUE(SetUpText(info, test.name).Ok()) << test.name;
        Strings keys = test.keys;
        Strings values = test.values;
        if (std::string(test.name) == "two_in_order") {
            keys.push_back("Price");
            values.push_back("$200K");
        }
        EXPECT_EQ(info.Indicator(), keys) << test.name;
        EXPECT_EQ(info.Value(), values) << test.name;
        // Equal sizes, together with finding each key below, show that the lookup holds the same
        // rows as the lists and nothing more.
        ASSERT_EQ(info.Values().Size(), keys.size()) << test.name;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(*info.Values().Find(keys[i]), values[i]) << test.name;
        }
    }

    // A name without a passage is no failure: the call succeeds and leaves the engine empty.
    Game::InfoEngine unknown;
    EXPECT_TRUE(SetUpText(unknown, "nobody").Ok());
    EXPECT_TRUE(unknown.Indicator().empty() && unknown.Value().empty() && unknown.Values().Size() == 0);
}

TEST_F(InfoEngineTest, APassageWithoutTextOrWithAKeyTwiceFailsKeepingWhatWasAdded) {
    content_.Text("JSON_Info_Old", Testing::StoryBuilder()
                                       .Passage("Silent")
                                       .Done()
                                       .Passage("Twice")
                                       .Text("(set: $Room= A)(set: $Room= B)(set: $After= C)")
                                       .Done()
                                       .Build());
    Start();
    Game::InfoEngine silent;
    auto noText = SetUpText(silent, "Silent");
    ASSERT_FALSE(noText.Ok());
    EXPECT_EQ(noText.ErrorMessage(), "The info passage \"Silent\" has no \"text\"");

    Game::InfoEngine twice;
    auto duplicate = SetUpText(twice, "Twice");
    ASSERT_FALSE(duplicate.Ok());
    EXPECT_EQ(duplicate.ErrorMessage(), "The info passage \"Twice\" assigns \"Room\" twice");
    // The second "Room" is already in both lists when the lookup turns it down, so they hold two
    // rows against its one. Its value is "A" again, not "B", and "After" is missing because the
    // work stops at the duplicate.
    EXPECT_EQ(twice.Indicator(), (Strings{"Room", "Room"}));
    EXPECT_EQ(twice.Value(), (Strings{"A", "A"}));
    EXPECT_EQ(twice.Values().Size(), 1u);
}

TEST_F(InfoEngineTest, TheRemoteVersionChoosesTheDocumentAtTheFirstSuccessfulLoadOnly) {
    content_.Text("JSON_Info_Old",
                  Testing::StoryBuilder().Passage("P").Text("(set: $V= old)").Done().Build());
    content_.Text("JSON_Info_New",
                  Testing::StoryBuilder().Passage("P").Text("(set: $V= new)").Done().Build());
    Start();
    // The version has to be active before the first SetUpText, since that call settles which
    // document is used.
    firebase_->RemoteConfig().Activate({{"story_version", "new"}});
    Game::InfoEngine first;
    ASSERT_TRUE(SetUpText(first, "P").Ok());
    EXPECT_EQ(first.Value(), Strings{"new"});

    // Kept for the run: neither the remote value nor the catalogue is asked again.
    firebase_->RemoteConfig().Activate({{"story_version", "old"}});
    // With the files gone, a second read could not succeed, so getting "new" again shows that the
    // kept document is used.
    std::filesystem::remove_all(content_.Path() / "text");
    Game::InfoEngine second;
    ASSERT_TRUE(SetUpText(second, "P").Ok());
    EXPECT_EQ(second.Value(), Strings{"new"});
}

TEST_F(InfoEngineTest, AFailedLoadIsLoggedAndTriedAgainAtTheNextOne) {
    // The asset is listed but its file does not exist yet. The test later creates it under the
    // name "JSON_Info_Old.missing", which the retry then reads.
    content_.MissingText("JSON_Info_Old");
    Start();
    Game::InfoEngine first;
    auto failed = SetUpText(first, "P");
    ASSERT_FALSE(failed.Ok());
    EXPECT_EQ(failed.ErrorMessage(), "Не удалось загрузить текстовый ассет: JSON_Info_Old");
    EXPECT_EQ(log_.Messages(LogLevel::Error), Strings{"Не удалось загрузить текстовый ассет: JSON_Info_Old"});

    // The folder may not be there, as no text was put into the content; creating one that exists
    // is no error.
    std::filesystem::create_directories(content_.Path() / "text");
    // The stream is a temporary, so it is closed at the end of the statement and the file is
    // complete before the next load.
    std::ofstream(content_.Path() / "text" / "JSON_Info_Old.missing")
        << Testing::StoryBuilder().Passage("P").Text("(set: $V= found)").Done().Build();
    Game::InfoEngine second;
    ASSERT_TRUE(SetUpText(second, "P").Ok());
    EXPECT_EQ(second.Value(), Strings{"found"});
}

}  // namespace
