// A headless engine with the animation service, a model with an arm, and a component whose
// operation clip events call.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animation_components.h"
#include "platform/animation/animation_service.h"
#include "platform/testing/test_engine.h"

namespace engine {

/// Notes the game time of each call of its operation, as the player's attack relay would.
struct AttackEvent : Component {
    std::vector<float> calledAt;
    void DamageEvent() { calledAt.push_back(engine().time().clock()); }
    static void describe(TypeBuilder<AttackEvent>& type) {
        type.operation("DamageEvent", &AttackEvent::DamageEvent);
    }
};

struct AnimationFixture : testing::Test {
    /// Frames of a quarter second: clip times in the tests are whole numbers of frames.
    static constexpr float kFrame = 0.25f;

    TestEngine test;

    AnimationFixture() {
        test->addService(std::make_unique<AnimationService>(test.engine()));
        registerAnimationComponents(test->components());
        test.registerType<AttackEvent>("AttackEvent");
    }

    /// Loads a scene with "Model" (carrying `components`, JSON text) and its child "Arm".
    void loadModel(const std::string& components) {
        const auto loaded =
            test.loadSceneText(R"({"objects": [{"name": "Model", "components": [)" + components +
                               R"(], "children": [{"name": "Arm"}]}]})");
        ASSERT_TRUE(loaded) << loaded.error();
    }
    SceneObject& model() { return *test->findObject("Model"); }
    SceneObject& arm() { return *model().findChild("Arm"); }
    void frames(int count) { test.runFrames(count, kFrame); }
};

}  // namespace engine
