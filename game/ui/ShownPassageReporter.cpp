#include "game/ui/ShownPassageReporter.h"

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/RuntimeContext.h"
#include "engine/sequence/NextFrame.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/ScreenReader.h"
#include "game/ui/Mediator.h"

namespace Game {
namespace {

std::string FirstText(const std::vector<Engine::Ref<Engine::Label>>& labels) {
    for (const Engine::Ref<Engine::Label>& label : labels) {
        if (const Engine::Label* alive = label.Get()) {
            return alive->ReadableText();
        }
    }
    return {};
}

// The deepest object that both are within.
const Engine::Object* CommonAncestor(const Engine::Object* first, const Engine::Object& second) {
    while (first != nullptr && !Engine::ScreenReader::Within(second, first)) {
        first = first->Parent();
    }
    return first;
}

}  // namespace

void ShownPassageReporter::RequireReferences(Engine::RequiredReferences& required) const {
    required.Require("mediator", mediator);
    required.Require("mainText", mainText);
    required.Require("nameText", nameText);
}

void ShownPassageReporter::Start() {
    StartCoroutine(WatchSequences());
}

bool ShownPassageReporter::PassageComing() const {
    const Mediator* hub = mediator.Get();
    return hub != nullptr && hub->story.passageComing && hub->story.passageComing();
}

Engine::Task<> ShownPassageReporter::WatchSequences() {
    while (true) {
        // A wait made while the frame's sequences resume belongs to the next frame, ahead of any wait that
        // the next frame's Update makes. It only looks, so it asks for no frame of its own.
        co_await Engine::NextFrame{.wakes = false};
        pending_ = pending_ || PassageComing();
    }
}

void ShownPassageReporter::Update(const Engine::FrameTime& /*time*/) {
    if (PassageComing()) {
        pending_ = true;
    } else if (pending_ && Context().Tweens().ActiveCount() == 0) {
        // The panels have slid and fitted too: the buttons are where a tap reaches them.
        pending_ = false;
        ++shown_;
    }
}

Engine::PassageReporter::Report ShownPassageReporter::CurrentPassage() const {
    Report report;
    const Mediator* hub = mediator.Get();
    if (hub != nullptr && hub->story.currentPassage) {
        report.name = hub->story.currentPassage();
    }
    report.speaker = nameText ? nameText->ReadableText() : std::string();
    report.text = mainText ? mainText->ReadableText() : std::string();
    if (hub != nullptr) {
        for (const Mediator::ShownValue& value : hub->shownValues) {
            report.values.emplace_back(value.name, FirstText(*value.labels));
        }
    }
    return report;
}

const Engine::Object* ShownPassageReporter::HeadsUpDisplay() const {
    const Mediator* hub = mediator.Get();
    if (hub == nullptr) {
        return nullptr;
    }
    // The menu repeats the values in a list of its own.
    const Engine::Object* menu = hub->mainMenu.Get();
    const Engine::Object* hud = nullptr;
    for (const Mediator::ShownValue& value : hub->shownValues) {
        for (const Engine::Ref<Engine::Label>& label : *value.labels) {
            if (const Engine::Label* alive = label.Get();
                alive != nullptr && !Engine::ScreenReader::Within(alive->GetObject(), menu)) {
                hud = hud == nullptr ? &alive->GetObject() : CommonAncestor(hud, alive->GetObject());
            }
        }
    }
    return hud;
}

}  // namespace Game
