#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Task.h"
#include "engine/ui/Image.h"

namespace Game {

// A pager for a horizontal list of pages: when the pointer lifts anywhere on the screen it snaps the content
// to the page nearest the middle of the screen, and lights that page's mark.
class ScrollRectCloser : public Engine::Component {
public:
    // Set in the scene.
    bool isActive = false;                          // whether the per-frame step runs
    Engine::Ref<Engine::RectTransform> content;     // the scroll view's moving content, which holds the pages
    std::vector<Engine::Ref<Engine::Image>> marks;  // one a page, by index
    Engine::Color markOn = Engine::Color::White();
    Engine::Color markOff = Engine::Color::Clear();
    float speed = 1;  // a snap takes 1 / speed seconds of scaled time while the pointer is not held
    std::vector<Engine::Ref<Engine::RectTransform>> childs;  // the pages, in order

    // Progress of the current snap; 1 or more: no snap runs.
    float closerCount = 1;
    float targetX = 0;  // the anchored x of the page snapped to
    int currentIndex = 0;
    float startX = 0;  // where a chosen page comes to rest, as content x plus the page's anchored x
    // From the start of a snap until its progress passes 0.1; new snaps are refused meanwhile.
    bool isStartClosing = false;

    // Activates the pager with startX 0 and snaps to the first page, or to page `index`, which must be one.
    void Init();
    void Init(int index);
    // Staged over three frames: takes `pages` as the page list, then activates the pager with the first
    // page's place as startX and snaps to it.
    Engine::Task<> Init(std::vector<Engine::Ref<Engine::RectTransform>> pages);
    // Nothing moves any more.
    void Close();

    // Snaps to the page nearest world x 0; on a tie the lower index.
    void StartCloseing();
    void StartCloseing(int index);

protected:
    void Update(const Engine::FrameTime& time) override;

private:
    void SetMark();
};

}  // namespace Game
