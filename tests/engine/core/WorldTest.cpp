#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Engine::Component;
using Engine::Object;

// Counts into a number that outlives it.
class Counter : public Component {
public:
    int* updates = nullptr;

protected:
    void Update(const Engine::FrameTime&) override { ++*updates; }
};

// Has no Update of its own, and starts like any other.
class Still : public Component {
public:
    bool started = false;

protected:
    void Start() override { started = true; }
};

class WorldTest : public Testing::RuntimeFixture {};

// The frame keeps the components that update from one frame to the next; each change of what is there is
// seen by the next frame (a component kept too long would update while switched off or gone, one missed
// would stop).
TEST_F(WorldTest, WhatUpdatesFollowsEveryChangeOfComponentsAndActiveFlags) {
    struct Case {
        const char* name;
        std::function<void(Object& holder, Object& child)> change;
        int childUpdatesAfter;  // over the three frames after the change
        bool addedUpdates;      // a counter added by the change updates in each of them
    };
    int addedUpdates = 0;
    auto addCounter = [&](Object& object) { object.AddComponent<Counter>().updates = &addedUpdates; };
    const Case cases[] = {
        {"nothing", [](Object&, Object&) {}, 3, false},
        {"the child switched off", [](Object&, Object& child) { child.SetActive(false); }, 0, false},
        {"its parent switched off", [](Object& holder, Object&) { holder.SetActive(false); }, 0, false},
        {"the child switched on again after a frame that went without it",
         [this](Object& holder, Object& child) {
             child.SetActive(false);
             holder.AddComponent<Still>();  // so that frame collects what updates anew
             Step();
             child.SetActive(true);
         },
         3, false},
        {"the component disabled",
         [](Object&, Object& child) { child.GetComponent<Counter>()->enabled = false; }, 0, false},
        {"the child destroyed", [this](Object&, Object& child) { Runtime().Destroy(child); }, 0, false},
        {"a counter added to a new object",
         [&](Object& holder, Object&) { addCounter(holder.CreateChild("New")); }, 3, true},
        {"a counter added beside it", [&](Object&, Object& child) { addCounter(child); }, 3, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Object* holder = nullptr;
        Object* child = nullptr;
        Still* still = nullptr;
        int childUpdates = 0;
        Build("World", [&](Engine::Scene& scene) {
            holder = &scene.CreateObject("Holder");
            still = &holder->AddComponent<Still>();
            child = &holder->CreateChild("Child");
            child->AddComponent<Counter>().updates = &childUpdates;
        });
        Step(2);
        EXPECT_TRUE(still->started);
        EXPECT_EQ(childUpdates, 2);
        addedUpdates = 0;
        test.change(*holder, *child);
        Step(3);
        EXPECT_EQ(childUpdates - 2, test.childUpdatesAfter);
        EXPECT_EQ(addedUpdates, test.addedUpdates ? 3 : 0);
        Runtime().Destroy(*holder);
        Step();
    }
}

}  // namespace
