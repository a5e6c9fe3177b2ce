#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"
#include "game/choices/Cell.h"
#include "game/choices/ISetLink.h"
#include "game/choices/Links.h"
#include "game/choices/PassageChoices.h"

namespace Game {

// The choice list: one button per choice of the current passage, the passage's own links first, then those
// of its conditional blocks that apply, paired by position with its info links.
class SceneActions : public Engine::Component, public ISetLink {
public:
    // The buttons in screen order; unused ones are hidden and keep their old data.
    std::vector<Engine::Ref<Cell>> cellsButtons;
    // Makes one more button at the end of the list, so that a passage with more choices than the scene has
    // buttons keeps every choice reachable. None: the extra choices are left out, with an error.
    std::function<Cell&()> addCell;
    // The scroll view the buttons sit in, if they sit in one: each passage's list starts at its first button.
    Engine::Ref<Engine::ScrollRect> scrollView;

    // Shows the choices; a tapped button hands its target to `take`.
    void SetLink(const PassageChoices& choices, const SharedTake& take) override;
    // Fills the buttons from ready-made arrays; info link i, when present, makes button i preview it.
    void SetCells(const std::vector<Links>& links, const std::optional<std::vector<std::string>>& info_links,
                  const std::vector<std::string>& city_links, const std::string& currentLink);

private:
    void HideAll();
    // Button `index`, made when the list is short of it; null when it cannot be made.
    Cell* ButtonAt(std::size_t index, const std::string& passageName);

    SharedTake take_;  // the last SetLink's; the buttons it fills hand their taps to it
};

}  // namespace Game
