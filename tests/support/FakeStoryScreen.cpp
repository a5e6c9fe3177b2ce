/*
 * The screen is driven by pending_, the name of a passage waiting to be shown; empty means the
 * screen is at rest. Create fills it and Start shows it at once. After that, Choose sets it with a
 * frame countdown, Update runs the countdown down, and Show rebuilds the labels and buttons.
 */
#include "tests/support/FakeStoryScreen.h"

#include "engine/app/Runtime.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Testing {
namespace {

Engine::Label& AddLabel(Engine::Object& parent, const std::string& name, Engine::Vector2 position) {
    Engine::Object& object = parent.CreateChild(name);
    object.Rect().sizeDelta = {1000, 120};
    object.Rect().anchoredPosition = position;
    return object.AddComponent<Engine::Label>();
}

}  // namespace

FakeStoryScreen& FakeStoryScreen::Create(Engine::Scene& scene, std::map<std::string, Passage> passages,
                                         std::string first) {
    Engine::Object& root = scene.CreateObject("Story");
    root.Rect().Stretch();
    auto& screen = root.AddComponent<FakeStoryScreen>();
    screen.passages_ = std::move(passages);
    // Only stored here. It must be a key of the passages, since Show looks it up with at, which
    // throws for an unknown name.
    screen.pending_ = std::move(first);
    screen.money_ = AddLabel(root, "Money", {0, 850});
    screen.speaker_ = AddLabel(root, "Speaker", {0, 500});
    screen.text_ = AddLabel(root, "Text", {0, 300});
    Engine::Object& choices = root.CreateChild("Choices");
    choices.Rect().sizeDelta = {800, 800};
    choices.Rect().anchoredPosition = {0, -400};
    auto& group = choices.AddComponent<Engine::VerticalLayoutGroup>();
    group.spacing = 20;
    screen.choices_ = choices;
    return screen;
}

void FakeStoryScreen::Start() {
    Show(pending_);
    pending_.clear();
}

void FakeStoryScreen::Update(const Engine::FrameTime& /*time*/) {
    // The order matters: at rest the countdown is not touched. With 30 transition frames the
    // passage appears on the 30th Update after the choice; with 0 or 1, on the next one.
    if (!pending_.empty() && --framesLeft_ <= 0) {
        Show(pending_);
        pending_.clear();
    }
}

void FakeStoryScreen::Choose(const Choice& choice) {
    // A choice made during a transition is ignored and costs nothing.
    if (!pending_.empty()) {
        return;
    }
    // The cost is taken at once, but the label changes only in Show: after the first choice money
    // is 90 while "$100" stays until the next passage.
    money -= 10;
    pending_ = choice.target;
    framesLeft_ = transitionFrames;
    choices_->SetActive(false);
}

void FakeStoryScreen::Show(const std::string& name) {
    const Passage& passage = passages_.at(name);
    current_ = name;
    speaker_->text = "<b>" + passage.speaker + "</b>";
    text_->text = passage.text;
    money_->text = "$" + std::to_string(money);
    Engine::Object& choices = *choices_;
    // Walking by index needs Destroy to leave the child list as it is during the loop; if a child
    // left at once, the next would slide into its index and be skipped.
    for (std::size_t i = 0; i < choices.ChildCount(); ++i) {
        Context().Destroy(choices.Child(i));
    }
    for (const Choice& choice : passage.choices) {
        Engine::Object& object = choices.CreateChild("Choice");
        object.Rect().sizeDelta = {800, 120};
        object.AddComponent<Engine::Image>();
        // The listener holds its own copy of the choice, so it does not depend on the passage or
        // the loop variable.
        object.AddComponent<Engine::Button>().onClick.AddListener([this, choice] { Choose(choice); });
        Engine::Object& caption = object.CreateChild("Caption");
        caption.Rect().Stretch();
        caption.AddComponent<Engine::Label>().text = choice.caption;
    }
    choices.SetActive(true);
    // Counts showings, not distinct passages, so returning to the same passage is still noticed.
    ++shown_;
}

FakeStoryScreen::Report FakeStoryScreen::CurrentPassage() const {
    const Passage& passage = passages_.at(current_);
    // The speaker comes from the passage, without the bold tags Show adds, and the text has its
    // tags stripped.
    return {
        current_, passage.speaker, Engine::StripTags(passage.text), {{"money", "$" + std::to_string(money)}}};
}

}  // namespace Testing
