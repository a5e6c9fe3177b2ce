#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/RequiredReferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/choices/CellPrice.h"
#include "game/choices/CellPricing.h"
#include "game/choices/ISetLink.h"
#include "game/choices/Links.h"

namespace Game {

class Screenplay;

// One choice button. The scene joins its button's click to SetLevel. A choice that costs money or diamonds
// shows the price, dimmed while the player cannot pay it; a tap the story refuses for it shakes the button
// and says what is missing.
class Cell : public Engine::Component {
public:
    enum class CellType : std::int32_t { Default = 0, Info_Link = 1, City_Link = 2, Team_Link = 3 };

    // One currency's mark on the button: its icon and the amount.
    struct PriceMark {
        Engine::Ref<Engine::Object> root;
        Engine::Ref<Engine::Label> amount;
    };

    // Seconds of scaled time a refused tap shakes the button.
    static constexpr double shakeSeconds = 0.4;
    // The amount of the currency the player is short of.
    static constexpr Engine::Color shortColour{1, 0.42f, 0.42f, 1};

    Engine::Ref<Engine::Label> cellText;
    Engine::Ref<Screenplay> screenplay;
    std::string currentLink;  // the passage shown when the button was filled
    std::string link;
    std::string info_link;
    std::string city_link;
    CellType cellType = CellType::Default;
    // Moves the story to a taken choice; handed over by the list that fills the button.
    ISetLink::SharedTake take;

    // Set in the scene; without them the button shows no price. The part that shakes, the rim and face
    // that mark a costly choice, the price tag with one mark per currency.
    Engine::Ref<CellPricing> pricing;
    Engine::Ref<Engine::RectTransform> body;
    Engine::Ref<Engine::Object> rim;
    Engine::Ref<Engine::Image> face;
    Engine::Ref<Engine::Object> priceTag;
    PriceMark moneyMark;
    PriceMark diamondsMark;

    void SetData(const Links& choice, std::string infoLink, std::string cityLink, CellType type,
                 std::string current);
    // The tap: previews the choice, or takes it; every tap vibrates.
    void SetLevel();
    // What the choice costs now, as the button shows it.
    const CellPrice& Price() const { return price_; }

protected:
    void RequireReferences(Engine::RequiredReferences& required) const override;
    void Awake() override;
    // Prices the choice again when the player's currencies change.
    void Update(const Engine::FrameTime& time) override;

private:
    void Reprice();
    void ShowPrice();
    // Moves the story to this button's choice, or shows why it cannot.
    void TakeChoice();
    void Refuse();

    CellPrice price_;
    CellPricing::Purse pricedFor_;
    // The caption's place without a price tag beside it.
    Engine::Vector2 captionSize_;
    Engine::Vector2 captionPosition_;
};

}  // namespace Game
