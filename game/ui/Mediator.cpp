#include "game/ui/Mediator.h"

#include "game/choices/StringExtensions.h"

namespace Game {
namespace {

void SetTexts(const std::vector<Engine::Ref<Engine::Label>>& labels, const std::string& text) {
    for (const Engine::Ref<Engine::Label>& label : labels) {
        label->text = text;
    }
}

}  // namespace

void Mediator::SetMoney(float value) { SetTexts(moneyText, "$" + StringExtensions::ToMBT(value)); }

void Mediator::SetDiamonds(const std::string& text) { SetTexts(diamondsText, text); }

void Mediator::SetSubscribers(const std::string& text) { SetTexts(subscribersText, text); }

void Mediator::SetRating(const std::string& text, Engine::Color color) {
    for (const Engine::Ref<Engine::Label>& label : ratingText) {
        label->text = text;
        label->color = color;
    }
}

void Mediator::SetAudience(const std::string& text) { SetTexts(audienceText, text); }

void Mediator::SetLevelCount(const std::string& text) { SetTexts(levelCountText, "Level " + text); }

void Mediator::OpenFirstLaunchPanel() { firstLaunchPanel->SetActive(true); }

}  // namespace Game
