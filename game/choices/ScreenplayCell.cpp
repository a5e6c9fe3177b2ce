#include "game/choices/ScreenplayCell.h"

namespace Game {
namespace {

constexpr float widthMargin = 50;

}  // namespace

void ScreenplayCell::RequireReferences(Engine::RequiredReferences& required) const {
    required.Require("name", name);
    required.Require("text", text);
}

void ScreenplayCell::SetWidth() {
    SetWidth(Rect());
    SetWidth(text->Rect());
}

void ScreenplayCell::SetWidth(Engine::RectTransform& rect) {
    const Engine::RectTransform* parent = rect.Parent();
    if (parent == nullptr) {
        return;
    }
    const float parentWidth = parent->Width();
    // What the anchors already stretch over is part of the width; sizeDelta holds the rest.
    const float stretched = parentWidth * (rect.anchorMax.x - rect.anchorMin.x);
    rect.sizeDelta.x = parentWidth - widthMargin - stretched;
}

}  // namespace Game
