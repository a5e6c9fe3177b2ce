/*
 * Drives a Runtime frame by frame and checks what comes of it: life cycle order, deferred
 * destruction, scene loading, coroutines, logged exceptions and the time of the next wake.
 * Recorder components write to one list through the file-level trace pointer, which RuntimeTest
 * sets and clears, so callbacks from several objects can be compared as a single sequence. Build
 * already validates and wakes active components; start, update and destruction need a Step after
 * it. NextWakeTest writes no trace and instead reads NextWake before and after a second of clock
 * time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Runtime.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/base/JobQueue.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/Scheduler.h"
#include "engine/sequence/WaitForSeconds.h"
#include "engine/tween/RectTweens.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Engine::Component;
using Engine::Object;
using Engine::Scene;

// Null whenever no RuntimeTest exists, so a Recorder must check it before writing.
std::vector<std::string>* trace = nullptr;

class Recorder : public Component {
public:
    explicit Recorder(std::string label) : label_(std::move(label)) {}
    Engine::Ref<Recorder> other;
    std::string label_;

protected:
    void OnValidate() override { Note("validate"); }
    // The Ref is tested before it is followed, so an unset one gives plain "awake".
    void Awake() override { Note(other ? "awake sees " + other->label_ : "awake"); }
    void Start() override { Note("start"); }
    void Update(const Engine::FrameTime&) override {
        // The first update alone is noted, so a test can step many frames without the list
        // growing. A missing "update" line later on therefore doesn't show that updates stopped.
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
    // Claiming happens on waking, and objects wake in creation order, so of two in one scene the
    // one created first gets the slot.
    void Awake() override { ClaimInstance(*this, true); }
};

class RuntimeTest : public Testing::RuntimeFixture {
protected:
    RuntimeTest() { trace = &lines; }
    // This body runs before lines is destroyed and before the base fixture's destructor, so
    // Recorders torn down with the runtime find null instead of a dead vector.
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
    // Both components are validated before either wakes. That is how a can read b's label in Awake
    // although b was created after it.
    EXPECT_EQ(lines, (std::vector<std::string>{"a validate", "b validate", "a awake sees b", "b awake"}));
    lines.clear();
    Step();
    // Start waits for the first frame, and both starts come before the first update.
    EXPECT_EQ(lines, (std::vector<std::string>{"a start", "b start", "a update", "b update"}));
    lines.clear();
    // Destroy only requests the end of the object: no callback has run when it returns, and the
    // next Step delivers OnDestroy.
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
        // Deactivated before the component is added, so the Recorder joins an object that is
        // already inactive. It is still validated, but not woken.
        sleeper->SetActive(false);
        sleeper->AddComponent<Recorder>("s");
    });
    EXPECT_EQ(lines, (std::vector<std::string>{"s validate"}));
    // The search skips inactive objects by default; passing true includes them.
    EXPECT_EQ(Runtime().FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(Runtime().FindObjectOfType<Recorder>(true), nullptr);
    // Waking happens inside this call, with no Step in between.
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
        // kept sits below root, which is not marked, so the case covers a survivor that is not at
        // the top of its scene.
        kept = &root.CreateChild("kept").AddComponent<Recorder>("k");
        dropped = &scene.CreateObject("dropped").AddComponent<Recorder>("d");
    });
    Runtime().MarkToSurvive(kept->GetObject());
    // Both loads are requested before the same Step, so the one that fails must not hold up or
    // undo the one that works.
    auto load = Runtime().LoadScene("Next");
    auto missing = Runtime().LoadScene("Nowhere");
    Step();
    ASSERT_TRUE(load.IsDone());
    EXPECT_TRUE(load.Get().Ok());
    EXPECT_EQ(missing.Get().ErrorMessage(), "Scene \"Nowhere\" is not in the asset catalogue");
    // A Ref turns false once its target is destroyed, so dropped can be asked about safely where a
    // raw pointer would dangle.
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
    // First no longer counts as loaded, even though kept, which was created in it, lives on.
    EXPECT_EQ(Runtime().LoadedScenes().size(), 1u);
    EXPECT_EQ(Runtime().LoadedScenes()[0]->Name(), "Next");
}

TEST_F(RuntimeTest, FirstInstanceKeepsTheClaimAndLaterOnesDestroyThemselves) {
    Unique* first = nullptr;
    Build("Main", [&](Scene& scene) {
        first = &scene.CreateObject("one").AddComponent<Unique>();
        scene.CreateObject("two").AddComponent<Unique>();
    });
    // Gives the second Unique a frame end at which to go, since destruction is deferred; the count
    // is read after that.
    Step();
    EXPECT_EQ(Unique::instance.Get(), first);
    EXPECT_EQ(Runtime().FindObjectsOfType<Unique>().size(), 1u);
    Runtime().Destroy(first->GetObject());
    Step();
    // instance is static and so is shared by every test in the process; it must be false again
    // once its holder is gone.
    EXPECT_FALSE(Unique::instance);
}

TEST_F(RuntimeTest, ApplicationEventsReachActiveComponentsAndSequencesDieWithTheirOwner) {
    Recorder* recorder = nullptr;
    Build("Main", [&](Scene& scene) { recorder = &scene.CreateObject("r").AddComponent<Recorder>("r"); });
    lines.clear();
    // Pause calls the components before it returns: both notes are in the list without a Step.
    Runtime().Pause(true);
    Runtime().Pause(false);
    EXPECT_EQ(lines, (std::vector<std::string>{"r pause", "r resume"}));

    int resumed = 0;
    // The loop has no exit, so the sequence ends only from outside. A coroutine made from a lambda
    // reaches its captures through the lambda object, so forever and resumed must both stay in
    // scope while it can still be resumed.
    auto forever = [&]() -> Engine::Task<> {
        while (true) {
            co_await Engine::NextFrame{};
            ++resumed;
        }
    };
    recorder->StartCoroutine(forever());
    Step(3);
    // The owner lives until the end of the next frame, so the sequence is resumed once more: 3 + 1
    // = 4. The two frames after that add nothing.
    Runtime().Destroy(recorder->GetObject());
    Step(3);
    EXPECT_EQ(resumed, 4);  // three frames, and the one in which the object was destroyed
    EXPECT_EQ(Runtime().Sequences().RunningCount(), 0u);
}

TEST_F(RuntimeTest, AFailingLifeCycleStepIsLoggedAndTheFrameGoesOn) {
    struct Failing : Component {
        int updates = 0;
        void Update(const Engine::FrameTime&) override {
            // Counted before the throw, so it records calls and not successes; 2 after two frames
            // means one failure doesn't stop later updates.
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

// What keeps a front end awake: each case sets one thing going in a settled runtime and reads the next wake
// at once and after a second; nothing at all waits for events (no wake).
class NextWakeTest : public Testing::RuntimeFixture {
protected:
    class Asker : public Component {
    public:
        double seconds = 0;

    protected:
        // The request is renewed on each update and so counts from the latest frame: with seconds
        // = 4, the table expects 4 again after a further second, not 3.
        void Update(const Engine::FrameTime&) override { Context().WakeWithin(seconds); }
    };

    // Runs one frame so that start-up work is over before a case begins. The returned object stays
    // valid until the case destroys it.
    Object& Settled() {
        Object* made = nullptr;
        Build("Wake", [&](Scene& scene) { made = &scene.CreateObject("Thing"); });
        Step();
        return *made;
    }
};

TEST_F(NextWakeTest, ComesFromWhatIsDueAndNotFromWhatOnlyWatches) {
    struct Case {
        const char* name;
        std::function<void(Engine::Runtime&, Object&)> start;
        // Seconds from the moment of reading: 0 asks for a frame at once, which is different from
        // holding no value.
        std::optional<double> first;
        std::optional<double> afterASecond;
        bool readAfterAFrame = false;  // what Update asks for is there once a frame has run
    };
    // The delay is passed to the inner lambda as a parameter because parameters are copied into
    // the coroutine's frame. A capture would stay in the lambda object, which is gone at the end
    // of the statement.
    auto waitThenIdle = [](double seconds) {
        return [seconds](Engine::Runtime& runtime, Object&) {
            (void)runtime.StartSequence(
                [](double wait) -> Engine::Task<> { co_await Engine::WaitForSeconds{wait}; }(seconds));
        };
    };
    const Case cases[] = {
        {"nothing", [](Engine::Runtime&, Object&) {}, std::nullopt, std::nullopt},
        {"a running tween",
         [](Engine::Runtime& runtime, Object& thing) {
             (void)Engine::TweenAnchorX(runtime.Tweens(), thing.Rect(), 100, 2);
         },
         0.0, 0.0},
        {"a tween waiting to begin",
         [](Engine::Runtime& runtime, Object& thing) {
             // The delay needs no frames, so the wake is its remainder: 3, then 3 - 1 = 2.
             Engine::TweenAnchorX(runtime.Tweens(), thing.Rect(), 100, 0.5).SetDelay(3);
         },
         3.0, 2.0},
        {"a timed wait", waitThenIdle(2.5), 2.5, 1.5},
        {"a timed wait at half speed",
         [&](Engine::Runtime& runtime, Object& thing) {
             // Waits count scaled time, while wakes are in real seconds: 1 / 0.5 = 2. One real
             // second uses up half a scaled second, and the other half takes 0.5 / 0.5 = 1.
             runtime.SetTimeScale(0.5f);
             waitThenIdle(1)(runtime, thing);
         },
         2.0, 1.0},
        {"a wait for every frame",
         [](Engine::Runtime& runtime, Object&) {
             (void)runtime.StartSequence([]() -> Engine::Task<> {
                 for (;;) {
                     co_await Engine::NextFrame{};
                 }
             }());
         },
         0.0, 0.0},
        {"a watcher that asks for no frame",
         [](Engine::Runtime& runtime, Object&) {
             (void)runtime.StartSequence([]() -> Engine::Task<> {
                 for (;;) {
                     // The loop matches the case before except for wakes = false, and that alone
                     // turns 0 into no wake.
                     co_await Engine::NextFrame{.wakes = false};
                 }
             }());
         },
         std::nullopt, std::nullopt},
        {"a pending job",
         [](Engine::Runtime& runtime, Object&) {
             // An outstanding job wants a frame at once; a second later it has finished and
             // nothing is due.
             runtime.Jobs().Post([] { return Engine::JobQueue::Completion([] {}); });
         },
         0.0, std::nullopt},
        {"a component that asks",
         [](Engine::Runtime&, Object& thing) { thing.AddComponent<Asker>().seconds = 4; }, 4.0, 4.0, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The cases share one runtime, and the half-speed case leaves its scale behind.
        Runtime().SetTimeScale(1);
        Object& thing = Settled();
        ASSERT_EQ(Runtime().NextWake(), std::nullopt);
        test.start(Runtime(), thing);
        if (test.readAfterAFrame) {
            Step();
        }
        // ASSERT_EQ returns from this lambda and not from the test, so a mismatch skips reading an
        // empty optional while the loop still reaches its clean-up.
        auto near = [](std::optional<double> actual, std::optional<double> expected) {
            ASSERT_EQ(actual.has_value(), expected.has_value());
            if (expected) {
                EXPECT_NEAR(*actual, *expected, 1e-6);
            }
        };
        near(Runtime().NextWake(), test.first);
        Advance(1);
        near(Runtime().NextWake(), test.afterASecond);
        // Whatever a case started must end here or it would show up in the next one's readings.
        // The Step is needed because the destroyed object, and an Asker on it, lasts until the
        // frame ends.
        Runtime().Sequences().StopAll();
        Runtime().Tweens().KillAll();
        Runtime().Destroy(thing);
        Step();
    }
}

}  // namespace
