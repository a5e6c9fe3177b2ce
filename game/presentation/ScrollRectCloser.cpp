/*
 * Runs each snap in two parts: StartCloseing(index) records the target and resets the progress,
 * and Update then moves the content until the progress reaches 1. A pointer release picks the
 * nearest page first. Each Init sets startX before it snaps, because Update measures the resting
 * place from it.
 */
#include "game/presentation/ScrollRectCloser.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/RuntimeContext.h"
#include "engine/input/PointerInput.h"
#include "engine/sequence/NextFrame.h"
#include "engine/ui/RectPlacement.h"

namespace Game {

void ScrollRectCloser::Init() {
    Init(0);
}

void ScrollRectCloser::Init(int index) {
    isActive = true;
    startX = 0;
    StartCloseing(index);
}

Engine::Task<> ScrollRectCloser::Init(std::vector<Engine::Ref<Engine::RectTransform>> pages) {
    co_await Engine::NextFrame{};
    childs = std::move(pages);
    co_await Engine::NextFrame{};
    assert(!childs.empty() && "a pager needs pages");
    isActive = true;
    startX = childs.front()->anchoredPosition.x;
    StartCloseing(0);
}

void ScrollRectCloser::Close() {
    isActive = false;
}

void ScrollRectCloser::Update(const Engine::FrameTime& time) {
    if (!isActive) {
        return;
    }
    const Engine::PointerInput& pointer = Context().Pointer();
    if (pointer.ReleasedThisFrame()) {
        StartCloseing();
    }
    // A held pointer pauses the snap without resetting its progress.
    if (!pointer.Held() && closerCount < 1) {
        closerCount += time.deltaTime * speed;
        // The last step can overshoot: 0.95 plus 0.1 gives 1.05, which counts as 1 and puts x on
        // the target.
        const float t = std::clamp(closerCount, 0.0f, 1.0f);
        float& x = content->anchoredPosition.x;
        // Each frame covers a growing share of what is left, landing exactly when the progress reaches 1.
        x += t * ((startX - targetX) - x);
        Context().WakeWithin(0);
    }
    if (closerCount > 0.1f) {
        isStartClosing = false;
    }
}

void ScrollRectCloser::StartCloseing() {
    if (isStartClosing || childs.empty()) {
        return;
    }
    int nearest = 0;
    float nearestDistance = std::abs(Engine::RectPlacement::Of(*childs[0]).WorldPosition().x);
    for (std::size_t i = 1; i < childs.size(); ++i) {
        const float distance = std::abs(Engine::RectPlacement::Of(*childs[i]).WorldPosition().x);
        if (nearestDistance > distance) {
            nearest = static_cast<int>(i);
            nearestDistance = distance;
        }
    }
    StartCloseing(nearest);
}

void ScrollRectCloser::StartCloseing(int index) {
    if (isStartClosing) {
        return;
    }
    assert(index >= 0 && static_cast<std::size_t>(index) < childs.size() && "a page index out of range");
    isStartClosing = true;
    closerCount = 0;
    // With startX 0, a page at 800 brings the content to -800.
    targetX = childs[static_cast<std::size_t>(index)]->anchoredPosition.x;
    currentIndex = index;
    SetMark();
}

void ScrollRectCloser::SetMark() {
    // The loop runs over the marks, not the pages, so the two lists may differ in length.
    for (std::size_t i = 0; i < marks.size(); ++i) {
        if (Engine::Image* mark = marks[i].Get()) {
            mark->color = static_cast<int>(i) == currentIndex ? markOn : markOff;
        }
    }
}

}  // namespace Game
