/*
 * Builds small scenes with a component that requires two references, and checks what happens when
 * some are unset. A complete build must wake the component. An incomplete one must throw an error
 * whose text names the component, its object and the unset fields, and must leave no scene behind.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Scene.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Engine::Component;
using Engine::Object;

class Lamp : public Component {};

// Cannot work without both lamps.
class Switchboard : public Component {
public:
    Engine::Ref<Lamp> left;
    Engine::Ref<Lamp> right;
    bool woke = false;

protected:
    void RequireReferences(Engine::RequiredReferences& required) const override {
        // The order of these calls is the order in which the error lists the names: "left" before
        // "right" when both are missing.
        required.Require("left", left);
        required.Require("right", right);
    }
    void Awake() override { woke = true; }
};

class RequiredReferencesTest : public Testing::RuntimeFixture {};

TEST_F(RequiredReferencesTest, MissingOnesFailTheBuildNamingComponentAndFieldsAndLeaveNoScene) {
    struct Case {
        const char* name;
        bool left;
        bool right;
        const char* failure;  // null: the build succeeds
    };
    const Case cases[] = {
        {"both set", true, true, nullptr},
        {"right missing", true, false,
         "(anonymous namespace)::Switchboard on \"Board\": the required reference \"right\" is not set"},
        {"both missing", false, false,
         "(anonymous namespace)::Switchboard on \"Board\": the required references \"left\", \"right\" are "
         "not set"},
    };
    for (const Case& each : cases) {
        Switchboard* board = nullptr;
        auto build = [&](Engine::Scene& scene) {
            Object& root = scene.CreateObject("Room");
            // The references are set only after AddComponent has returned, so a check made inside
            // AddComponent would refuse even the "both set" case.
            board = &root.CreateChild("Board").AddComponent<Switchboard>();
            if (each.left) {
                board->left = &root.CreateChild("Left").AddComponent<Lamp>();
            }
            if (each.right) {
                board->right = &root.CreateChild("Right").AddComponent<Lamp>();
            }
        };
        if (each.failure == nullptr) {
            Build(each.name, build);
            EXPECT_TRUE(board->woke) << each.name;
            continue;
        }
        // Only a MissingReferenceError is caught. A build that wrongly succeeds reaches
        // ADD_FAILURE, and an exception of another type escapes and fails the test.
        try {
            Build(each.name, build);
            ADD_FAILURE() << each.name << ": the build succeeded";
        } catch (const Engine::MissingReferenceError& error) {
            EXPECT_EQ(std::string(error.what()), each.failure) << each.name;
        }
        // The case name doubles as the scene name, so a scene left over from this case can be told
        // from the one an earlier case built. The board pointer is not read on this path.
        for (Engine::Scene* scene : Runtime().LoadedScenes()) {
            EXPECT_NE(scene->Name(), each.name) << "a failed build leaves no scene";
        }
    }
}

}  // namespace
