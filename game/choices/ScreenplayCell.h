#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/RequiredReferences.h"
#include "engine/ui/Label.h"

namespace Game {

// One row of the preview screen: an assignment's key as its name and its value as its text.
class ScreenplayCell : public Engine::Component {
public:
    Engine::Ref<Engine::Label> name;
    Engine::Ref<Engine::Label> text;

    void SetName(std::string shown) { name->text = std::move(shown); }
    void SetText(std::string shown) { text->text = std::move(shown); }
    // Fits the row and then its text to the width of their parents, less a margin; heights stay.
    void SetWidth();
    static void SetWidth(Engine::RectTransform& rect);

protected:
    void RequireReferences(Engine::RequiredReferences& required) const override;
};

}  // namespace Game
