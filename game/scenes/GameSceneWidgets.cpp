/*
 * Builds the pop-ups and labels around the stage: two vector animations, the sales envelope, the
 * version label and an optional on-screen log. The builder at the end spreads them over three
 * parents: animations go to the play layer, the envelope and the log to the overlay, the version
 * label to the menu. Animation files load in the background, so the components exist and are wired
 * before their content arrives. The menu's card has to exist before the builder runs, because the
 * version label looks for it once.
 */
#include <string>
#include <utility>

#include "engine/app/Settings.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/base/LogCapture.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/VectorAnimationImage.h"
#include "game/presentation/Debuger.h"
#include "game/presentation/Envelop.h"
#include "game/presentation/EnvelopAnimation.h"
#include "game/presentation/LottieAnimationController.h"
#include "game/presentation/VersionShower.h"
#include "game/scenes/SceneBuilding.h"
#include "game/scenes/detail/GameSceneParts.h"
#include "game/story/NewMainViewController.h"
#include "game/story/PlayerValues.h"

namespace Game::GameSceneParts {
namespace {

// Where the pop-ups of the stage sit: over the stage, clear of the text panel and the choices below.
constexpr Engine::Vector2 popUpAnchor{0.5f, 0.73f};

// The setting that shows the game's log lines on the screen.
constexpr std::string_view debugSetting = "debug";

// Accepts exactly these three spellings; anything else, such as "TRUE", "yes" or an empty string,
// counts as off.
bool IsOn(const std::string& setting) {
    return setting == "1" || setting == "true" || setting == "True";
}

// Hands every line of the session's log to the on-screen debug text, once a frame.
class LogToDebuger : public Engine::Component {
protected:
    // Moves the captured lines in batches: copy, clear, then show. Without a debug text to receive
    // them, the copied lines are dropped and not kept for later.
    void Update(const Engine::FrameTime& /*time*/) override {
        std::vector<Engine::LogLine> lines = capture_.Lines();
        if (lines.empty()) {
            return;
        }
        // Cleared before the lines are shown, so a line logged while showing them stays captured
        // for the next frame instead of being wiped unseen. The loop runs over its own copy.
        capture_.Clear();
        if (Debuger* debuger = Debuger::instance.Get()) {
            for (const Engine::LogLine& line : lines) {
                debuger->Debug(line.message);
            }
        }
    }

private:
    Engine::LogCapture capture_;
};

// A vector animation of the catalogue, named as the stories name it, played in a rectangle of `size`.
LottieAnimationController& CreateVectorAnimation(Engine::Object& parent, const std::string& key,
                                                 Engine::Vector2 size) {
    // The key serves twice, as the object's name and as the name to load by, so renaming one
    // renames the other.
    Engine::Object& object = CreatePlaced(parent, key, {.anchor = popUpAnchor, .size = size});
    auto& image = object.AddComponent<Engine::Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    auto& player = object.AddComponent<Engine::VectorAnimationImage>();
    auto& animation = object.AddComponent<LottieAnimationController>();
    animation._animatedImage = &player;
    // Loading may finish after the object is gone, so the callback holds a Ref and checks it
    // instead of keeping a plain reference.
    Engine::Ref<Engine::VectorAnimationImage> target(player);
    // The controller is returned without waiting for this. If loading fails, the error is logged
    // and the player keeps no animation, while the object and its controller remain.
    parent.Context().Assets().LoadVectorAnimation(key).OnCompleted([target](const auto& loaded) {
        if (!loaded) {
            Engine::Log::Warning(loaded.ErrorMessage());
            return;
        }
        if (Engine::VectorAnimationImage* alive = target.Get()) {
            alive->animation = loaded.Value();
        }
    });
    return animation;
}

// A centred text box 560 wide whose lower edge lies `bottom` above the parent's lower edge. The
// message uses 186 and 336, so it fills the card from 186 to 522 of its 566 and leaves 44 free at
// the top.
Engine::Label& CreateEnvelopText(Engine::Object& parent, const std::string& name, float bottom, float height,
                                 float fontSize, std::string text) {
    return AddText(
        CreatePlaced(
            parent, name,
            {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .position = {0, bottom}, .size = {560, height}}),
        {.fontSize = fontSize,
         .color = Style::navy,
         .horizontal = Engine::Label::HorizontalAlignment::Center,
         .vertical = Engine::Label::VerticalAlignment::Middle},
        std::move(text));
}

// The sales envelope, hidden at scale 0; a tap on it opens it, the next tap closes it.
void BuildEnvelop(Engine::Object& overlay) {
    Engine::Object& panel = CreateStretched(overlay, "Envelope");
    // Hidden by scale and not by deactivation, so the panel and its component remain active while
    // nothing shows.
    panel.Rect().localScale = {0, 0};
    Engine::Object& card = CreatePlaced(panel, "Card", {.anchor = popUpAnchor, .size = {620, 566}});

    Engine::Object& closed = CreateStretched(card, "Closed");
    AddPicture(closed, "envelope_closed").preserveAspect = true;
    // A child of the closed view, so the hint disappears together with the closed picture.
    AddText(CreatePlaced(closed, "Hint", {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .size = {620, 80}}),
            {.fontSize = Style::captionSize,
             .color = Style::cream,
             .horizontal = Engine::Label::HorizontalAlignment::Center,
             .vertical = Engine::Label::VerticalAlignment::Middle,
             .wrap = false},
            "Tap to open");

    Engine::Object& opened = CreateStretched(card, "Opened");
    AddPicture(opened, "envelope_open").preserveAspect = true;
    Engine::Label& message = CreateEnvelopText(opened, "Message", 186, 336, 36, {});

    auto& envelop = panel.AddComponent<Envelop>();
    envelop.envelopPanel = &panel.Rect();
    envelop.open = &opened;
    envelop.close = &closed;
    envelop.text = &message;

    // Over both views, so the scripted runs know it by one name whichever shows.
    Engine::Object& hit = CreateStretched(card, "Envelope");
    auto& area = hit.AddComponent<Engine::Image>();
    // Invisible, but the image still gives the button an area that takes presses.
    area.color = Engine::Color::Clear();
    Engine::Ref<Envelop> target(envelop);
    Engine::Ref<Engine::Object> closedView(closed);
    // The closed view's active state decides what a tap means, so no separate flag can fall out of
    // step with what is on screen. While it is active the tap opens the envelope; otherwise the
    // tap closes it.
    hit.AddComponent<Engine::Button>().onClick.AddListener([target, closedView] {
        if (!target) {
            return;
        }
        if (closedView && closedView->ActiveSelf()) {
            target->Tap();
        } else {
            target->Close();
        }
    });
}

void BuildDebugText(Engine::Object& overlay) {
    Engine::Object& panel = CreateStretched(overlay, "Debug");
    // A band from 45% to 80% of the overlay's height: 900 to 1600 on an overlay 2000 high. The
    // width is the overlay's less 20 on each side.
    panel.Rect().anchorMin = {0, 0.45f};
    panel.Rect().anchorMax = {1, 0.8f};
    panel.Rect().sizeDelta = {-40, 0};
    auto& backdrop = panel.AddComponent<Engine::Image>();
    backdrop.color = {0, 0, 0, 0.55f};
    // Lets presses through to whatever lies beneath the log.
    backdrop.raycastTarget = false;
    // Cuts off the lines that no longer fit, which would otherwise run on above the band.
    panel.AddComponent<Engine::RectMask>();
    Engine::Object& lines = CreateStretched(panel, "Lines");
    lines.Rect().sizeDelta = {-24, -24};
    // The newest lines at the bottom; the oldest run off the top.
    Engine::Label& text = AddText(
        lines, {.fontSize = 24, .color = Style::cream, .vertical = Engine::Label::VerticalAlignment::Bottom});
    // Log lines may hold angle brackets, which must appear as written and not be read as markup.
    text.richText = false;
    panel.AddComponent<Debuger>().text = &text;
    panel.AddComponent<LogToDebuger>();
}

// Just under the menu's card, wherever the menu's layout puts it; at the menu's foot if it has no card.
void BuildVersionLabel(Engine::Object& menu) {
    // Looks through the menu's direct children only and stops at the first one named "Card".
    Engine::Object* card = nullptr;
    for (std::size_t i = 0; i < menu.ChildCount() && card == nullptr; ++i) {
        if (menu.Child(i).Name() == "Card") {
            card = &menu.Child(i);
        }
    }
    Engine::Object& object =
        card != nullptr
            ? CreatePlaced(*card, "Version",
                           {.anchor = {0.5f, 0}, .pivot = {0.5f, 1}, .position = {0, -16}, .size = {800, 56}})
            : CreatePlaced(menu, "Version",
                           {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .position = {0, 36}, .size = {800, 56}});
    Engine::Label& label = AddText(object, {.fontSize = Style::hudSize,
                                            .color = Style::cream,
                                            .horizontal = Engine::Label::HorizontalAlignment::Center,
                                            .vertical = Engine::Label::VerticalAlignment::Middle,
                                            .wrap = false});
    object.AddComponent<VersionShower>().text = &label;
}

// Reads the money change of the current level at the moment of the call. Gives 0 when there is no
// story controller or the level has no money change. The slot is found through the member pointer,
// so it follows the field and not a fixed number.
float PaidMoney() {
    const NewMainViewController* story = NewMainViewController::instance.Get();
    if (story == nullptr) {
        return 0;
    }
    return static_cast<float>(story->level.changes[PlayerValues::IndexOf(&PlayerValues::money)].value_or(0));
}

}  // namespace

void BuildWidgets(Engine::Object& playLayer, Engine::Object& overlay, Engine::Object& menu) {
    CreateVectorAnimation(playLayer, "Celebration", {1000, 1000});
    // Named as the stories name it: the burst plays with the envelope, behind it.
    Engine::Object& sales = playLayer.CreateChild("SalesEnvelope");
    auto& envelopAnimation = sales.AddComponent<EnvelopAnimation>();
    envelopAnimation.burst = &CreateVectorAnimation(playLayer, "SalesBurst", {960, 960});
    // Passed as a function and not as a value, because the level, and with it the amount, changes
    // after the widgets are built.
    envelopAnimation.paidMoney = PaidMoney;
    BuildEnvelop(overlay);
    BuildVersionLabel(menu);
    // Read once while building, so a later change of the setting shows only when the widgets are
    // built again. The log comes last and so lies over the envelope.
    if (IsOn(overlay.Context().GetSettings().Get(debugSetting))) {
        BuildDebugText(overlay);
    }
}

}  // namespace Game::GameSceneParts
