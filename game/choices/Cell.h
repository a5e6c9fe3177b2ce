#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RequiredReferences.h"
#include "engine/ui/Label.h"
#include "game/choices/ISetLink.h"
#include "game/choices/Links.h"

namespace Game {

class Screenplay;

// One choice button. The scene joins its button's click to SetLevel.
class Cell : public Engine::Component {
public:
    enum class CellType : std::int32_t { Default = 0, Info_Link = 1, City_Link = 2, Team_Link = 3 };

    Engine::Ref<Engine::Label> cellText;
    Engine::Ref<Screenplay> screenplay;
    std::string currentLink;  // the passage shown when the button was filled
    std::string link;
    std::string info_link;
    std::string city_link;
    CellType cellType = CellType::Default;
    // Moves the story to a taken choice; handed over by the list that fills the button.
    ISetLink::SharedTake take;

    void SetData(const Links& choice, std::string infoLink, std::string cityLink, CellType type,
                 std::string current);
    // The tap: previews the choice, or takes it; every tap vibrates.
    void SetLevel();

protected:
    void RequireReferences(Engine::RequiredReferences& required) const override;
};

}  // namespace Game
