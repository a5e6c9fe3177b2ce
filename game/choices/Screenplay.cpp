/*
 * Slides a preview panel in, fills it from an info passage, and slides it out again. Open starts
 * CreatePanels beside the opening tween, so rows may appear while the panel is already moving.
 * Pick hands the stored link to the story and closes through Back, which also schedules the extra
 * rows for destruction. The template row is refilled by each successful filling and is left out of
 * that destruction.
 */
#include "game/choices/Screenplay.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/core/RuntimeContext.h"
#include "engine/core/Scene.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/WaitForSeconds.h"
#include "engine/tween/RectTweens.h"
#include "game/choices/InfoEngine.h"

namespace Game {
namespace {

constexpr double slideSeconds = 0.5;
constexpr double openDelaySeconds = 0.1;
constexpr double rowsDestroySeconds = 0.5;
// The layout is switched off and on again, a frame apart, until it has settled around the new rows.
constexpr int layoutToggles = 8;

// The rows are taken by value, so an opening that replaces `cells` during the wait does not change
// which rows are destroyed.
Engine::Task<> DestroyLater(std::vector<Engine::Ref<ScreenplayCell>> rows, Engine::RuntimeContext& context) {
    co_await Engine::WaitForSeconds{rowsDestroySeconds};
    for (const Engine::Ref<ScreenplayCell>& row : rows) {
        // A row may be gone by now: Back leaves `cells` as it is, so a second Back lists the same
        // rows again.
        if (ScreenplayCell* alive = row.Get()) {
            context.Destroy(alive->GetObject());
        }
    }
}

}  // namespace

float Screenplay::ClosedPosition() {
    // On a canvas 200 units taller than the reference this gives -2000 - 200 = -2200.
    return closedY - (Engine::Scene::CanvasSize().y - Engine::Scene::ReferenceCanvasSize.y);
}

void Screenplay::RequireReferences(Engine::RequiredReferences& required) const {
    required.Require("screenplay", screenplay);
    required.Require("cellsPanel", cellsPanel);
    required.Require("screenplayCell", screenplayCell);
    required.Require("screenplayImage", screenplayImage);
}

void Screenplay::Open(const std::string& choiceLink, const std::string& info_link) {
    link = choiceLink;
    StartCoroutine(CreatePanels(info_link));
    Engine::TweenAnchorY(Context().Tweens(), screenplay->Rect(), openY, slideSeconds)
        .SetDelay(openDelaySeconds)
        .SetEase(Engine::Ease::OutBack);
}

Engine::Task<> Screenplay::CreatePanels(std::string info_link) {
    InfoEngine info;
    auto filled = co_await info.SetUpText(info_link);
    if (!filled) {
        Engine::Log::Error(filled.ErrorMessage());
        // The opening slide goes on regardless, with `cells` and the template row left as they
        // were.
        co_return;
    }
    cells = {screenplayCell};
    const std::vector<std::string>& keys = info.Indicator();
    const std::vector<std::string>& values = info.Value();
    if (keys.empty() || values.empty()) {
        Engine::Log::Error("Indicator или Value пустые после выполнения SetUpText.");
    } else {
        screenplayCell->SetName(keys[0]);
        screenplayCell->SetText(values[0]);
        screenplayCell->SetWidth();
        // Starts at 1 because the first assignment went into the template row; an "Image" key
        // therefore counts as a picture only from the second place on.
        for (std::size_t i = 1; i < keys.size(); ++i) {
            if (keys[i] == "Image") {
                screenplayImage->GetObject().SetActive(true);
                SetImage(values[i]);
                continue;
            }
            ScreenplayCell& row = cellPrefab(cellsPanel->GetObject());
            row.SetName(keys[i]);
            row.SetText(values[i]);
            row.SetWidth();
            cells.emplace_back(&row);
        }
    }
    for (int toggle = 0; toggle < layoutToggles; ++toggle) {
        // Even toggles switch the layout off and odd ones on, so the last, number 7, leaves it on.
        // An odd layoutToggles would leave it off.
        cellsPanel->enabled = toggle % 2 == 1;
        if (toggle + 1 < layoutToggles) {
            co_await Engine::NextFrame{};
        }
    }
}

void Screenplay::SetImage(const std::string& imageKey) {
    // Set before the picture is loaded, so the rows make room for it without waiting.
    cellsPanel->padding.top = imageTopInset;
    StartCoroutine(SettingImage(imageKey));
}

Engine::Task<> Screenplay::SettingImage(std::string imageKey) {
    auto loaded = co_await Context().Assets().LoadPicture(imageKey);
    if (loaded) {
        screenplayImage->sprite = loaded.Value();
    }
}

void Screenplay::Pick() {
    // The screen closes even when the move is refused for want of money or diamonds.
    if (take && *take) {
        (*take)(link);
    }
    Back();
}

void Screenplay::Back() {
    // The callback holds these references instead of `this` and tests each one when the slide
    // ends.
    Engine::Ref<Engine::Image> image = screenplayImage;
    Engine::Ref<Engine::VerticalLayoutGroup> rows = cellsPanel;
    Engine::TweenAnchorY(Context().Tweens(), screenplay->Rect(), ClosedPosition(), slideSeconds)
        .SetEase(Engine::Ease::InBack)
        .OnComplete([image, rows] {
            // Hiding the picture and shrinking the inset from 500 to 50 wait for the end of the
            // slide, so the rows do not jump while still in view.
            if (Engine::Image* shown = image.Get()) {
                shown->GetObject().SetActive(false);
            }
            if (Engine::VerticalLayoutGroup* layout = rows.Get()) {
                layout->padding.top = rowsTopInset;
            }
        });
    // Copies from element 1 on, which spares the template row; with only that row there is nothing
    // to destroy.
    if (cells.size() > 1) {
        StartCoroutine(DestroyLater({cells.begin() + 1, cells.end()}, Context()));
    }
}

}  // namespace Game
