#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Runtime.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/Scheduler.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Engine::Component;
using Engine::Object;
using Engine::Scene;

std::vector<std::string>* trace = nullptr;

class Recorder : public Component {
public:
    explicit Recorder(std::string label) : label_(std::move(label)) {}
    Engine::Ref<Recorder> other;
    std::string label_;

protected:
    void OnValidate() override { Note("validate"); }
    void Awake() override { Note(other ? "awake sees " + other->label_ : "awake"); }
    void Start() override { Note("start"); }
    void Update(const Engine::FrameTime&) override {
        if (updates_++ == 0) {
            Note("update");
        }
    }
    void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const std::string& what) {
        if (trace != nullptr) {  // the fixture's runtime outlives the trace at teardown
            trace->push_back(label_ + " " + what);
        }
    }
    int updates_ = 0;
};

class Unique : public Component, public Engine::SingleInstance<Unique> {
protected:
    void Awake() override { ClaimInstance(*this, true); }
};

class RuntimeTest : public Testing::RuntimeFixture {
protected:
    RuntimeTest() { trace = &lines; }
    ~RuntimeTest() override { trace = nullptr; }
    std::vector<std::string> lines;
};

TEST_F(RuntimeTest, LifeCycleRunsInOrderAndDestructionWaitsForTheEndOfTheFrame) {
    Object* second = nullptr;
    Build("Main", [&](Scene& scene) {
        auto& a = scene.CreateObject("a").AddComponent<Recorder>("a");
        second = &scene.CreateObject("b");
        auto& b = second->AddComponent<Recorder>("b");
        a.other = &b;  // reference fields are set before anyone wakes
    });
    EXPECT_EQ(lines, (std::vector<std::string>{"a validate", "b validate", "a awake sees b", "b awake"}));
    lines.clear();
    Step();
    EXPECT_EQ(lines, (std::vector<std::string>{"a start", "b start", "a update", "b update"}));
    lines.clear();
    Runtime().Destroy(*second);
    EXPECT_TRUE(lines.empty());
    Step();
    EXPECT_EQ(lines, (std::vector<std::string>{"b destroy"}));
    EXPECT_EQ(Runtime().FindObjectsOfType<Recorder>().size(), 1u);
}

TEST_F(RuntimeTest, InactiveObjectsWakeWhenActivatedAndAreFoundOnlyWhenAsked) {
    Object* sleeper = nullptr;
    Build("Main", [&](Scene& scene) {
        sleeper = &scene.CreateObject("sleeper");
        sleeper->SetActive(false);
        sleeper->AddComponent<Recorder>("s");
    });
    EXPECT_EQ(lines, (std::vector<std::string>{"s validate"}));
    EXPECT_EQ(Runtime().FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(Runtime().FindObjectOfType<Recorder>(true), nullptr);
    sleeper->SetActive(true);
    EXPECT_EQ(lines.back(), "s awake");
}

TEST_F(RuntimeTest, SingleSceneLoadKeepsOnlyTheSurvivors) {
    Runtime().Assets().RegisterScene(
        "Next", [](Scene& scene) { scene.CreateObject("fresh").AddComponent<Recorder>("n"); });
    Engine::Ref<Recorder> kept;
    Engine::Ref<Recorder> dropped;
    Build("First", [&](Scene& scene) {
        Object& root = scene.CreateObject("root");
        kept = &root.CreateChild("kept").AddComponent<Recorder>("k");
        dropped = &scene.CreateObject("dropped").AddComponent<Recorder>("d");
    });
    Runtime().MarkToSurvive(kept->GetObject());
    auto load = Runtime().LoadScene("Next");
    auto missing = Runtime().LoadScene("Nowhere");
    Step();
    ASSERT_TRUE(load.IsDone());
    EXPECT_TRUE(load.Get().Ok());
    EXPECT_EQ(missing.Get().ErrorMessage(), "Scene \"Nowhere\" is not in the asset catalogue");
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
    EXPECT_EQ(Runtime().LoadedScenes().size(), 1u);
    EXPECT_EQ(Runtime().LoadedScenes()[0]->Name(), "Next");
}

TEST_F(RuntimeTest, FirstInstanceKeepsTheClaimAndLaterOnesDestroyThemselves) {
    Unique* first = nullptr;
    Build("Main", [&](Scene& scene) {
        first = &scene.CreateObject("one").AddComponent<Unique>();
        scene.CreateObject("two").AddComponent<Unique>();
    });
    Step();
    EXPECT_EQ(Unique::instance.Get(), first);
    EXPECT_EQ(Runtime().FindObjectsOfType<Unique>().size(), 1u);
    Runtime().Destroy(first->GetObject());
    Step();
    EXPECT_FALSE(Unique::instance);
}

TEST_F(RuntimeTest, ApplicationEventsReachActiveComponentsAndSequencesDieWithTheirOwner) {
    Recorder* recorder = nullptr;
    Build("Main", [&](Scene& scene) { recorder = &scene.CreateObject("r").AddComponent<Recorder>("r"); });
    lines.clear();
    Runtime().Pause(true);
    Runtime().Pause(false);
    EXPECT_EQ(lines, (std::vector<std::string>{"r pause", "r resume"}));

    int resumed = 0;
    auto forever = [&]() -> Engine::Task<> {
        while (true) {
            co_await Engine::NextFrame{};
            ++resumed;
        }
    };
    recorder->StartCoroutine(forever());
    Step(3);
    Runtime().Destroy(recorder->GetObject());
    Step(3);
    EXPECT_EQ(resumed, 4);  // three frames, and the one in which the object was destroyed
    EXPECT_EQ(Runtime().Sequences().RunningCount(), 0u);
}

TEST_F(RuntimeTest, AFailingLifeCycleStepIsLoggedAndTheFrameGoesOn) {
    struct Failing : Component {
        int updates = 0;
        void Update(const Engine::FrameTime&) override {
            ++updates;
            throw std::runtime_error("update failed");
        }
    };
    Failing* failing = nullptr;
    Build("Main", [&](Scene& scene) { failing = &scene.CreateObject("f").AddComponent<Failing>(); });
    Step(2);
    EXPECT_EQ(failing->updates, 2);
    EXPECT_EQ(log_.Messages(Engine::LogLevel::Error),
              (std::vector<std::string>{"update failed", "update failed"}));
}

}  // namespace
