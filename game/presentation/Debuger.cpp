/*
 * Claims the single instance on waking and lengthens one label's text with each call, removing
 * nothing.
 */
#include "game/presentation/Debuger.h"

namespace Game {

void Debuger::RequireReferences(Engine::RequiredReferences& required) const {
    required.Require("text", text);
}

void Debuger::Awake() {
    ClaimInstance(*this, false);
}

void Debuger::Debug(std::string_view debugText) {
    text->text.append(debugText);
    text->text += '\n';
}

}  // namespace Game
