#include "game/choices/Cell.h"

#include "engine/core/RuntimeContext.h"
#include "engine/services/Vibrator.h"
#include "game/choices/Screenplay.h"

namespace Game {
namespace {

constexpr int tapVibrationMilliseconds = 10;
constexpr int tapVibrationAmplitude = 100;

}  // namespace

void Cell::RequireReferences(Engine::RequiredReferences& required) const {
    required.Require("cellText", cellText);
}

void Cell::SetData(const Links& choice, std::string infoLink, std::string cityLink, CellType type,
                   std::string current) {
    cellText->text = choice.name;
    link = choice.link;
    info_link = std::move(infoLink);
    city_link = std::move(cityLink);
    cellType = type;
    currentLink = std::move(current);
}

void Cell::SetLevel() {
    if (cellType == CellType::Info_Link) {
        // The preview's Pick takes the choice as this button would.
        screenplay->take = take;
        screenplay->Open(link, info_link);
    }
    if (cellType == CellType::Default && take && *take) {
        (*take)(link);
    }
    Context().Vibration().Vibrate(tapVibrationMilliseconds, tapVibrationAmplitude);
}

}  // namespace Game
