#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/json/JsonValue.h"
#include "game/choices/Cell.h"
#include "game/choices/ISetLink.h"
#include "game/choices/Links.h"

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

    void SetLink() override;
    // Fills the buttons from ready-made arrays; info link i, when present, makes button i preview it.
    void SetCells(const std::vector<Links>& links, const std::optional<std::vector<std::string>>& info_links,
                  const std::vector<std::string>& city_links, const std::string& currentLink);
    // The links of the current passage's conditional blocks that apply, by the passage resolution's rule.
    std::vector<Links> GetLinks() const;
    // The info links of the first applying block (conditions written as JSON strings only), else those of
    // every "else" block when no block applied.
    std::vector<std::string> GetInfoLinks() const;

private:
    static void AppendLinks(Engine::JsonValue links, std::vector<Links>& choices);
    static void AppendInfoLinks(Engine::JsonValue infoLinks, std::vector<std::string>& result);
    void HideAll();
    // Button `index`, made when the list is short of it; null when it cannot be made.
    Cell* ButtonAt(std::size_t index, const std::string& passageName);
};

}  // namespace Game
