#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Runtime.h"
#include "engine/base/SessionContext.h"
#include "engine/base/SessionScope.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SessionInstance.h"
#include "engine/core/SingleInstance.h"
#include "engine/time/ManualClock.h"

namespace {

class Unique : public Engine::Component, public Engine::SingleInstance<Unique> {
protected:
    void Awake() override { ClaimInstance(*this, true); }
};

// A runtime in a session of its own, with one Unique in its scene.
struct Session {
    Session() {
        runtime->BuildScene("Main", [&](Engine::Scene& scene) {
            unique = &scene.CreateObject("unique").AddComponent<Unique>();
        });
    }
    Unique* Instance() {
        Engine::SessionScope running(context);
        return Unique::instance.Get();
    }

    Engine::SessionContext context;
    Engine::ManualClock clock;
    std::unique_ptr<Engine::Runtime> runtime =
        std::make_unique<Engine::Runtime>(Engine::RuntimeOptions{.clock = &clock, .session = &context});
    Unique* unique = nullptr;
};

// The first-claims rule holds within a session: a second session's one-of-a-kind component keeps its object
// and its claim, and the first session's end leaves it alone.
TEST(SessionInstanceTest, EachSessionKeepsItsOwnInstance) {
    Session first;
    Session second;
    first.runtime->Frame();
    second.runtime->Frame();

    EXPECT_EQ(first.Instance(), first.unique);
    EXPECT_EQ(second.Instance(), second.unique);
    EXPECT_EQ(second.runtime->FindObjectsOfType<Unique>().size(), 1u);
    EXPECT_FALSE(Unique::instance) << "outside both sessions there is none";

    first.runtime.reset();
    EXPECT_EQ(first.Instance(), nullptr);
    EXPECT_EQ(second.Instance(), second.unique);
}

}  // namespace
