/*
 * Sizes the container to hold the rows, then builds and places each one: with a cellHeight of 40,
 * row 2 sits at y -80.
 */
#include "game/choices/TableView.h"

#include <string>

namespace Game {

void TableView::Start() {
    Engine::RectTransform& content = contentContainer->Rect();
    content.sizeDelta.y = cellHeight * rowCount;
    for (int i = 0; i < rowCount; ++i) {
        Engine::Object& row = contentContainer->CreateChild("Row " + std::to_string(i));
        if (cellPrefab) {
            cellPrefab(row);
        }
        row.Rect().anchoredPosition = {0, -static_cast<float>(i) * cellHeight};
    }
}

}  // namespace Game
