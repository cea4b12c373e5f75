// Every ready-made piece of assets/templates, copied into a scene of the game as it runs: each
// loads, copies and runs its components without an error line, so a level can use any of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/game/game_components.h"
#include "app/game/game_services.h"
#include "platform/audio/sound_emitter.h"
#include "platform/core/object_template.h"
#include "platform/physics/scene/character_capsule.h"
#include "platform/physics/scene/physics_service.h"
#include "platform/testing/test_engine.h"

namespace game_app {
namespace {

TEST(ShippedTemplates, EveryPieceCopiesAndRunsWithoutErrors) {
    engine::TestEngine test({.repositoryAssets = true});
    addGameServices(test.engine());
    registerGameComponents(test->components());
    int copied = 0;
    for (const auto& entry : std::filesystem::directory_iterator(test.assetsDirectory() / "templates")) {
        const std::string path = "templates/" + entry.path().filename().string();
        const auto piece = test->assets().load<engine::ObjectTemplate>(path);
        ASSERT_TRUE(piece) << piece.error();
        test->copy(piece.value(), {static_cast<float>(copied) * 4.0f, 0, 0},
                   engine::Rotation::identity());
        ++copied;
    }
    test.runFrames(30);
    EXPECT_GE(copied, 14);
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();
}

// The ready-made door works as it comes: a player walking up to it swings its leaf open and
// hears it creak; from the side its leaf blocked, the way is then free.
TEST(ShippedTemplates, TheDoorSwingsOpenForThePlayerWalkingUp) {
    engine::TestEngine test({.repositoryAssets = true});
    addGameServices(test.engine());
    registerGameComponents(test->components());
    const auto door = test->assets().load<engine::ObjectTemplate>("templates/door.json");
    ASSERT_TRUE(door) << door.error();
    const engine::ObjectRef copy = test->copy(door.value(), {0, 0, 0}, engine::Rotation::identity());
    const engine::ObjectRef player = test.createObject("Player", {0, 0.9f, -3});
    player->setLayer(test->service<engine::PhysicsService>().layers().indexOf("Player").value());
    const auto capsule = player->addComponent<engine::CharacterCapsule>();
    capsule->setHeight(1.8f);
    capsule->useGravity = false;  // no floor here
    test.runFrames(10);
    const engine::ObjectRef hinge = copy->findChild("Hinge");
    EXPECT_NEAR(hinge->localRotation().toEuler().y, 0.0f, 0.5f) << "shut while nobody is near";

    player->setPosition({0, 0.9f, -1});
    float widest = 0.0f;
    bool passedWhileOpen = false;
    for (int frame = 0; frame < 70 && !passedWhileOpen; ++frame) {
        test.runFrames(1);
        widest = std::max(widest, hinge->localRotation().toEuler().y);
        if (widest < 90.0f)
            continue;
        // Where the leaf stood across the doorway, a ray now passes.
        const auto through = test->service<engine::PhysicsService>().castRay(
            {0.3f, 1.2f, -1}, {0, 0, 1}, 2.0f, engine::LayerMask::all().without(player->layer()));
        passedWhileOpen = !through || through->object->name() != "Planks";
    }
    EXPECT_GT(widest, 90.0f) << "a quarter turn and a little more";
    EXPECT_TRUE(passedWhileOpen);
    EXPECT_TRUE(copy->findComponent<engine::SoundEmitter>()->isPlaying()) << "it creaks";
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();
}

}  // namespace
}  // namespace game_app
