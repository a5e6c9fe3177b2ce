/*
 * A choice button that shows its price, follows the player's currencies and passes taps on.
 * SetData fills it and Reprice works out the price, which ShowPrice turns into colours, marks and
 * caption layout; Update repeats this when the purse differs from the one last priced for. A tap
 * enters through SetLevel, which either takes the choice directly or opens a preview whose Pick
 * comes back to TakeChoice. A refused choice ends in Refuse, with a shake and a notice.
 */
#include "game/choices/Cell.h"

#include <cmath>
#include <numbers>

#include "engine/core/RuntimeContext.h"
#include "engine/services/Vibrator.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/RectPlacement.h"
#include "game/choices/Screenplay.h"

namespace Game {
namespace {

constexpr int tapVibrationMilliseconds = 10;
constexpr int tapVibrationAmplitude = 100;

constexpr float shakeAmplitude = 28;  // canvas units
constexpr float shakeSwings = 3;      // to and fro within shakeSeconds
constexpr float noticeGap = 12;       // between the button's top edge and the notice

constexpr Engine::Color affordableFace = Engine::Color::White();
constexpr Engine::Color unaffordableFace{0.5f, 0.5f, 0.5f, 1};
constexpr float unaffordableCaptionOpacity = 0.6f;
constexpr Engine::Color amountColour{0.996f, 0.980f, 0.878f, 1};

// A mark without a root is skipped. Without a charge the mark is hidden and its old amount stays
// in place unseen.
void ShowMark(const Cell::PriceMark& mark, const std::optional<CellPrice::Charge>& charge) {
    if (!mark.root) {
        return;
    }
    mark.root->SetActive(charge.has_value());
    if (charge && mark.amount) {
        mark.amount->text = charge->amount;
        mark.amount->color = charge->affordable ? amountColour : Cell::shortColour;
    }
}

}  // namespace

void Cell::RequireReferences(Engine::RequiredReferences& required) const {
    required.Require("cellText", cellText);
}

void Cell::Awake() {
    // The caption's resting layout is captured once, before ShowPrice first changes it, so Awake
    // has to run before SetData.
    captionSize_ = cellText->Rect().sizeDelta;
    captionPosition_ = cellText->Rect().anchoredPosition;
}

void Cell::SetData(const Links& choice, std::string infoLink, std::string cityLink, CellType type,
                   std::string current) {
    cellText->text = choice.name;
    link = choice.link;
    info_link = std::move(infoLink);
    city_link = std::move(cityLink);
    cellType = type;
    currentLink = std::move(current);
    // Comes last because the price depends on the link and the cell type set above.
    Reprice();
}

void Cell::Update(const Engine::FrameTime& /*time*/) {
    // Comparing purses by value lets a shown price follow the currencies without anyone having to
    // notify the cell.
    if (pricing && pricing->purse && pricing->purse() != pricedFor_) {
        Reprice();
    }
}

void Cell::Reprice() {
    // Only these two types lead to a choice being taken, so other cells get an empty price. The
    // same holds when the pricing or either of its functions is not set.
    const bool takes = cellType == CellType::Default || cellType == CellType::Info_Link;
    const bool priced = takes && pricing && pricing->priceOf && pricing->purse;
    // The purse is stored together with the price worked out from it, as Update relies on the two
    // matching.
    pricedFor_ = priced ? pricing->purse() : CellPricing::Purse{};
    price_ = priced ? pricing->priceOf(link) : CellPrice{};
    ShowPrice();
}

void Cell::ShowPrice() {
    const bool costly = price_.Costly();
    // An empty refusal text means the player can pay; the same text is what Refuse later shows.
    const bool affordable = price_.refusal.empty();
    if (rim) {
        rim->SetActive(costly);
    }
    if (face) {
        face->color = affordable ? affordableFace : unaffordableFace;
    }
    cellText->color.a = affordable ? 1 : unaffordableCaptionOpacity;
    if (!priceTag) {
        return;
    }
    priceTag->SetActive(costly);
    ShowMark(moneyMark, price_.money);
    ShowMark(diamondsMark, price_.diamonds);
    // The caption gives way to the tag on its right.
    const float room = costly ? priceTag->Rect().Width() : 0;
    // Worked out from the resting layout, so repeated calls do not add up. A tag 80 wide makes the
    // caption 80 narrower and moves it 40 left, which with a centred pivot keeps its left edge in
    // place and frees the right side.
    cellText->Rect().sizeDelta = {captionSize_.x - room, captionSize_.y};
    cellText->Rect().anchoredPosition = {captionPosition_.x - room / 2, captionPosition_.y};
}

void Cell::SetLevel() {
    if (cellType == CellType::Info_Link) {
        // The preview's Pick takes the choice as this button would, shaking it and saying what is missing
        // when the player cannot pay.
        Engine::Ref<Cell> self(this);
        // The callback can be called after this cell is gone, so it holds a Ref and checks it. It
        // is set before Open so that the preview has it from the start, and it ignores its
        // argument because TakeChoice uses the cell's own link.
        screenplay->take = std::make_shared<const ISetLink::Take>([self](const std::string&) {
            if (Cell* alive = self.Get()) {
                alive->TakeChoice();
            }
        });
        screenplay->Open(link, info_link);
    }
    if (cellType == CellType::Default) {
        TakeChoice();
    }
    // Reached for every cell type, including a choice that was just refused.
    Context().Vibration().Vibrate(tapVibrationMilliseconds, tapVibrationAmplitude);
}

void Cell::TakeChoice() {
    // Both the pointer and the function it holds may be empty; the tap then takes nothing.
    if (!take || !*take) {
        return;
    }
    // Priced now: the currencies may have changed earlier in this frame.
    Reprice();
    // Noted before the call, so the decision to shake rests on the price at the tap, whatever the
    // call changes. The call itself is made in both cases.
    const bool refused = !price_.refusal.empty();
    (*take)(link);
    if (refused) {
        Refuse();
    }
}

void Cell::Refuse() {
    if (body) {
        Engine::RectTransform& shaken = *body;
        Engine::Tweener& tweens = Context().Tweens();
        // A second tap during a shake starts afresh, instead of leaving two tweens writing the
        // same position.
        tweens.KillTweensOf(shaken);
        tweens
            .To<float>(
                shaken, [] { return 0.0f; },
                // From its resting place (0) and back, the swings dying away; the tween ends with the object.
                [&shaken](float progress) {
                    // Three full swings under a fading factor. At progress 1/12 the sine is 1 and
                    // x is 28 * 11/12, about 25.7; at 1/4 it is -1 and x is -21; at 1 the factor
                    // is 0, so the body ends at rest.
                    const float swing = std::sin(2 * std::numbers::pi_v<float> * shakeSwings * progress);
                    shaken.anchoredPosition.x = shakeAmplitude * swing * (1 - progress);
                },
                1.0f, shakeSeconds)
            .SetEase(Engine::Ease::Linear);
    }
    // Independent of the shake, so a cell without a body still says why the choice was refused.
    if (pricing && pricing->notice) {
        const Engine::CanvasRect button = Engine::RectPlacement::Of(Rect()).Rect();
        pricing->notice->Show(price_.refusal, {button.Center().x, button.max.y + noticeGap});
    }
}

}  // namespace Game
