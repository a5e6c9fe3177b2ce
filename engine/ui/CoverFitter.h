#pragma once

#include "engine/core/Component.h"

namespace Engine {

// Sizes its object to cover its parent with the width-to-height ratio of a picture, centred, so that the
// picture fills a screen of any shape without being stretched; what overhangs the parent is cut by the
// screen's edges or a mask.
class CoverFitter : public Component {
public:
    float aspectRatio = 1;  // width / height

protected:
    void Update(const FrameTime& time) override;
};

}  // namespace Engine
