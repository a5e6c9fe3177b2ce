#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/RequiredReferences.h"
#include "engine/sequence/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/choices/ISetLink.h"
#include "game/choices/ScreenplayCell.h"

namespace Game {

// The screen that previews a choice before the player takes it: it slides up from below the visible area with
// one row per assignment of the choice's info passage, and a picture for its "Image"; Pick takes the choice,
// Back only closes the screen.
class Screenplay : public Engine::Component {
public:
    static constexpr float closedY = -2000;
    static constexpr float openY = 0;
    // Where the closed screen waits: closedY on the reference canvas, as far below a taller canvas's bottom.
    static float ClosedPosition();
    // The space above the first row: room for the picture while one is shown.
    static constexpr float rowsTopInset = 50;
    static constexpr float imageTopInset = 500;

    // The sliding screen.
    Engine::Ref<Engine::Object> screenplay;
    Engine::Ref<Engine::VerticalLayoutGroup> cellsPanel;
    // The template row, and the first row of every opening.
    Engine::Ref<ScreenplayCell> screenplayCell;
    Engine::Ref<Engine::Image> screenplayImage;
    // Makes one more row like the template as the last child of the rows' panel.
    std::function<ScreenplayCell&(Engine::Object& panel)> cellPrefab;
    std::string link;
    // This opening's rows; element 0 is the template row.
    std::vector<Engine::Ref<ScreenplayCell>> cells;
    // Moves the story to the previewed choice; set by whoever opens the preview.
    ISetLink::SharedTake take;

    void Open(const std::string& link, const std::string& info_link);
    Engine::Task<> CreatePanels(std::string info_link);
    void Pick();
    void Back();
    void SetImage(const std::string& imageKey);
    Engine::Task<> SettingImage(std::string imageKey);

protected:
    void RequireReferences(Engine::RequiredReferences& required) const override;
};

}  // namespace Game
