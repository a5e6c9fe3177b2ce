/*
 * Checks that a table fills its content container on the first frame: one row per rowCount, each
 * set up by the cellPrefab callback and stacked downwards by cellHeight.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/choices/TableView.h"
#include "tests/support/RuntimeFixture.h"

namespace {

class TableViewTest : public Testing::RuntimeFixture {};

TEST_F(TableViewTest, MakesTenRowsFromTheTemplateOneRowHeightApartBeforeItsFirstFrame) {
    Engine::Object* content = nullptr;
    int built = 0;
    Build("List", [&](Engine::Scene& scene) {
        Engine::Object& list = scene.CreateObject("List");
        content = &list.CreateChild("Content");
        content->Rect().sizeDelta = {300, 0};
        auto& table = list.AddComponent<Game::TableView>();
        table.contentContainer = content;
        table.cellHeight = 40;
        // Counts its calls, so a row made without running the template would be noticed. It holds
        // built by reference, which therefore has to outlive the step below.
        table.cellPrefab = [&built](Engine::Object&) { ++built; };
    });
    EXPECT_EQ(content->ChildCount(), 0u) << "nothing is made before the first frame";
    Step();
    ASSERT_EQ(content->ChildCount(), static_cast<std::size_t>(Game::TableView::rowCount));
    EXPECT_EQ(built, Game::TableView::rowCount);
    EXPECT_EQ(content->Rect().sizeDelta.x, 300) << "the width is kept";
    // Ten rows of 40 make 400; row i hangs at -40 * i, so the last one starts at -360 and ends at
    // the container's bottom.
    EXPECT_EQ(content->Rect().sizeDelta.y, 400);
    for (std::size_t i = 0; i < content->ChildCount(); ++i) {
        EXPECT_EQ(content->Child(i).Rect().anchoredPosition.y, -40.0f * static_cast<float>(i)) << i;
    }
}

}  // namespace
