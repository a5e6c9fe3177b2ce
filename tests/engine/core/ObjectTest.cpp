#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Engine::Component;
using Engine::Object;

class Shape : public Component {};
class Circle : public Shape {};
class Square : public Shape {};
// An interface that a component implements besides being one, so it sits apart from the component's start.
class Clickable {
public:
    virtual ~Clickable() = default;
    int clicks = 0;
};
class Knob : public Component, public Clickable {};

// Asks its own object for its type while it goes, as an OnDestroy that tidies up might.
class Prober : public Component {
public:
    ~Prober() override { foundWhileGoing = GetObject().GetComponent<Prober>() != nullptr; }
    inline static bool foundWhileGoing = true;
};

class ObjectTest : public Testing::RuntimeFixture {};

TEST_F(ObjectTest, ComponentsAreFoundByTheirTypeBaseAndInterfaceAsOftenAsAsked) {
    Object* object = nullptr;
    Build("S", [&](Engine::Scene& scene) { object = &scene.CreateObject("O"); });
    Square& square = object->AddComponent<Square>();
    Knob& knob = object->AddComponent<Knob>();
    for (int time = 0; time < 2; ++time) {  // the second answer comes from what the first found
        EXPECT_EQ(object->GetComponent<Square>(), &square);
        EXPECT_EQ(object->GetComponent<Shape>(), &square);  // the first that is one
        EXPECT_EQ(object->GetComponent<Component>(), &square);
        EXPECT_EQ(object->GetComponent<Clickable>(), static_cast<Clickable*>(&knob));
        EXPECT_EQ(object->GetComponent<Circle>(), nullptr);
    }
    object->GetComponent<Clickable>()->clicks = 3;
    EXPECT_EQ(knob.clicks, 3);

    // A type not found before is found once it is added; what was found stays first.
    Circle& circle = object->AddComponent<Circle>();
    EXPECT_EQ(object->GetComponent<Circle>(), &circle);
    EXPECT_EQ(object->GetComponent<Shape>(), &square);
}

TEST_F(ObjectTest, AComponentOnItsWayOutIsNotFound) {
    Object* object = nullptr;
    Build("S", [&](Engine::Scene& scene) { object = &scene.CreateObject("O"); });
    object->AddComponent<Prober>();
    ASSERT_NE(object->GetComponent<Prober>(), nullptr);
    Runtime().GetWorld().Destroy(*object);
    Step();
    EXPECT_FALSE(Prober::foundWhileGoing);
}

}  // namespace
