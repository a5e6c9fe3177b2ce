#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/PassageReporter.h"

namespace Engine {
class Scene;
}

namespace Testing {

// A small story screen for front-end tests: a speaker, a text, a money display and a column of choice
// buttons. A tapped choice costs 10 money and shows its passage after a transition of `transitionFrames`,
// with the buttons hidden meanwhile; the screen reports every passage it has shown.
class FakeStoryScreen : public Engine::Component, public Engine::PassageReporter {
public:
    struct Choice {
        std::string caption;
        std::string target;
    };
    struct Passage {
        std::string speaker;
        std::string text;
        std::vector<Choice> choices;
    };

    // Builds the screen's objects in `scene`; the first passage is shown on the first frame.
    static FakeStoryScreen& Create(Engine::Scene& scene, std::map<std::string, Passage> passages,
                                   std::string first);

    int transitionFrames = 30;
    int money = 100;

    std::uint64_t PassagesShown() const override { return shown_; }
    Report CurrentPassage() const override;

protected:
    void Start() override;
    void Update(const Engine::FrameTime& time) override;

private:
    void Show(const std::string& name);
    void Choose(const Choice& choice);

    std::map<std::string, Passage> passages_;
    std::string current_;
    std::string pending_;
    int framesLeft_ = 0;
    std::uint64_t shown_ = 0;
    Engine::Ref<Engine::Label> speaker_;
    Engine::Ref<Engine::Label> text_;
    Engine::Ref<Engine::Label> money_;
    Engine::Ref<Engine::Object> choices_;
};

}  // namespace Testing
