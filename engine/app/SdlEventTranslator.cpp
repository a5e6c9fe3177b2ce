/*
 * Sorts SDL events by type, converts their positions to canvas units and passes them to the
 * primary pointer with a contact that says which mouse or finger they came from. Both conversions
 * use the window size last set, so it must be set before events are translated and again after a
 * resize.
 */
#include "engine/app/SdlEventTranslator.h"

#include <SDL.h>

namespace Engine {
namespace {

constexpr PrimaryPointer::Contact mouse{PrimaryPointer::Source::Mouse, 0};

PrimaryPointer::Contact Finger(const SDL_TouchFingerEvent& finger) {
    return {PrimaryPointer::Source::Touch, static_cast<std::int64_t>(finger.fingerId)};
}

}  // namespace

void SdlEventTranslator::SetWindowSize(int width, int height) {
    scaler_ = CanvasScaler(static_cast<float>(width), static_cast<float>(height));
}

bool SdlEventTranslator::Translate(const SDL_Event& event) {
    auto mousePoint = [this](int x, int y) {
        return scaler_.ToCanvas({static_cast<float>(x), static_cast<float>(y)});
    };
    // Finger positions come as fractions of the window.
    auto fingerPoint = [this](const SDL_TouchFingerEvent& finger) {
        // A finger at 0.5 across a window 800 wide is at 400, which then goes through the same
        // scaling as a mouse position.
        Vector2 window = scaler_.ScreenSize();
        return scaler_.ToCanvas({finger.x * window.x, finger.y * window.y});
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Only the left button presses, and the mouse events SDL makes from touches are
            // skipped because the finger cases handle those.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                pointer_.Press(mouse, mousePoint(event.button.x, event.button.y));
            }
            // Ignored buttons and touch copies also return true, as they are still pointer events.
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                pointer_.Release(mouse, mousePoint(event.button.x, event.button.y));
            }
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                pointer_.Move(mouse, mousePoint(event.motion.x, event.motion.y));
            }
            return true;
        case SDL_FINGERDOWN:
            pointer_.Press(Finger(event.tfinger), fingerPoint(event.tfinger));
            return true;
        case SDL_FINGERMOTION:
            pointer_.Move(Finger(event.tfinger), fingerPoint(event.tfinger));
            return true;
        case SDL_FINGERUP:
            pointer_.Release(Finger(event.tfinger), fingerPoint(event.tfinger));
            return true;
        default:
            return false;
    }
}

}  // namespace Engine
