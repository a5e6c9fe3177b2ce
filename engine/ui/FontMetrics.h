#pragma once

namespace Engine {

// Vertical measures of a face at a size, in the units the size was given in.
struct FontMetrics {
    float ascent = 0;      // from the baseline up
    float descent = 0;     // from the baseline down, positive
    float lineHeight = 0;  // from one baseline to the next
};

}  // namespace Engine
