/*
 * Fills a reusable list of buttons with the choices of the passage shown. SetLink stores the
 * callback and passes the choices to SetCells, which hides the whole list and then activates and
 * fills one button per choice. Buttons added on the way stay in cellsButtons for later passages.
 */
#include "game/choices/SceneActions.h"

#include "engine/base/Log.h"
#include "engine/core/Object.h"

namespace Game {

void SceneActions::SetLink(const PassageChoices& choices, const SharedTake& take) {
    // An empty list is only logged; SetCells still runs, so the previous passage's buttons are
    // hidden.
    if (choices.links.empty()) {
        Engine::Log::Error("Zero Links : " + choices.passage);
    }
    // Has to come before SetCells, which copies it into each button.
    take_ = take;
    SetCells(choices.links, choices.infoLinks, {}, choices.passage);
}

void SceneActions::SetCells(const std::vector<Links>& links,
                            const std::optional<std::vector<std::string>>& info_links,
                            const std::vector<std::string>& /*city_links*/, const std::string& currentLink) {
    HideAll();
    for (std::size_t i = 0; i < links.size(); ++i) {
        Cell* button = ButtonAt(i, currentLink);
        if (button == nullptr) {
            break;
        }
        button->GetObject().SetActive(true);
        button->take = take_;
        // With three links and two info links, buttons 0 and 1 preview their choice and button 2
        // gets the Default type.
        bool previews = info_links.has_value() && i < info_links->size();
        button->SetData(links[i], previews ? (*info_links)[i] : std::string(), std::string(),
                        previews ? Cell::CellType::Info_Link : Cell::CellType::Default, currentLink);
    }
    if (Engine::ScrollRect* scroll = scrollView.Get()) {
        scroll->ScrollToStart();
    }
}

void SceneActions::HideAll() {
    for (const Engine::Ref<Cell>& button : cellsButtons) {
        button->GetObject().SetActive(false);
    }
}

Cell* SceneActions::ButtonAt(std::size_t index, const std::string& passageName) {
    if (index < cellsButtons.size()) {
        return cellsButtons[index].Get();
    }
    if (!addCell) {
        Engine::Log::Error("The passage \"{}\" has more choices than the {} buttons of the list", passageName,
                           cellsButtons.size());
        return nullptr;
    }
    // SetCells asks for indexes in rising order, so a missing button is the next one and appending
    // puts it at `index`.
    Cell& added = addCell();
    cellsButtons.emplace_back(&added);
    return &added;
}

}  // namespace Game
