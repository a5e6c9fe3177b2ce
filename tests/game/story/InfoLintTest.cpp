/*
 * Runs the lint over a small document of information passages and compares the complete list of
 * findings. The document is built as JSON, parsed as in the game, and handed over with a predicate
 * that decides which picture keys exist. Each passage carries one situation: a correct one, one
 * without assignments, one with a repeated key and one with an unknown picture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/story/InfoLint.h"
#include "game/story/ParserJSONToLevel.h"
#include "tests/support/StoryBuilder.h"
#include "tests/support/StoryLintFindingPrinter.h"

namespace {

TEST(InfoLintTest, NamesEmptyPassagesRepeatedKeysAndUnknownPictures) {
    auto parsed =
        Game::ParserJSONToLevel::ParseJSONToLevel(Testing::StoryBuilder()
                                                      .Passage("Clean")
                                                      .Text("(set: $Title= Loft)(set: $Image= studio)")
                                                      .Done()
                                                      .Passage("Empty")
                                                      .Text("Words only.")
                                                      .Done()
                                                      .Passage("Twice")
                                                      .Text("(set: $Cost= 1)(set: $Cost= 2)")
                                                      .Done()
                                                      .Passage("Lost picture")
                                                      .Text("(set: $Image= ../../etc/passwd)")
                                                      .Done()
                                                      .Build(),
                                                  "JSON_Info_Old");
    // Stops here if parsing failed, because the value is read on the next step.
    ASSERT_TRUE(parsed.Ok()) << parsed.ErrorMessage();
    // Stands in for the picture catalogue, which here holds "studio" and nothing else.
    const auto findings =
        Game::LintInfoDocument(parsed.Value(), [](std::string_view key) { return key == "studio"; });
    // ElementsAre fixes both number and order, so this also proves that "Clean" yields no finding
    // and that findings follow the order of the passages.
    EXPECT_THAT(findings,
                testing::ElementsAre(
                    Game::StoryLintFinding{"Empty", "assigns nothing, so its preview shows no rows"},
                    Game::StoryLintFinding{"Twice", "assigns \"Cost\" twice"},
                    Game::StoryLintFinding{
                        "Lost picture",
                        "shows the picture \"../../etc/passwd\", which is not a picture of the catalogue"}));
}

}  // namespace
