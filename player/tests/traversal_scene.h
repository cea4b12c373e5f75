#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/animation/animation_components.h"
#include "platform/animation/animation_service.h"
#include "platform/controllers/body_walk_controller.h"
#include "platform/controllers/capsule_walk_controller.h"
#include "platform/controllers/controller_components.h"
#include "platform/controllers/first_person_look.h"
#include "platform/input/input_service.h"
#include "platform/physics/scene/character_capsule.h"
#include "platform/physics/scene/collision_volume.h"
#include "platform/physics/scene/physics_body.h"
#include "platform/physics/scene/physics_components.h"
#include "platform/physics/scene/physics_service.h"
#include "platform/render/camera.h"
#include "platform/render/render_components.h"
#include "platform/testing/test_engine.h"
#include "player/player_components.h"

namespace player::testing {

enum class ControllerKind { rigidBody, character };

inline const char* kindName(ControllerKind kind) {
    return kind == ControllerKind::rigidBody ? "rigid-body controller" : "character controller";
}
/// Names the cases of a test run with either controller.
inline std::string kindTestName(const ::testing::TestParamInfo<ControllerKind>& info) {
    return info.param == ControllerKind::rigidBody ? "RigidBody" : "Character";
}

/// A floor whose top is at y = 0 and a player 1.8 tall standing on it at the origin, facing
/// +z, with the chosen first-person controller and a camera child at eye height; the engine
/// has physics, animation, input (fed by queued events) and the repository's assets.
class TraversalScene {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kHalfHeight = 0.9f;

    explicit TraversalScene(ControllerKind kind) : kind_(kind) {
        engine::addPhysicsService(test.engine());
        test->addService(std::make_unique<engine::AnimationService>(test.engine()));
        engine::ComponentRegistry& registry = test->components();
        engine::registerPhysicsComponents(registry);
        engine::registerControllerComponents(registry);
        engine::registerRenderComponents(registry);
        engine::registerAnimationComponents(registry);
        registerPlayerComponents(registry);
        box("Floor", {0.0f, -0.5f, 0.0f}, {100.0f, 1.0f, 100.0f});

        player = test.createObject("Player", {0.0f, kHalfHeight, 0.0f});
        camera = test.createObject("Camera", {}, player);
        camera->setLocalPosition({0.0f, 0.7f, 0.0f});
        camera->addComponent<engine::Camera>()->drawOrder = 1;
        if (kind == ControllerKind::rigidBody) {
            player->addComponent<engine::PhysicsBody>()->mass = 70.0f;
            auto capsule = player->addComponent<engine::CapsuleVolume>();
            capsule->radius = 0.4f;
            capsule->height = 2.0f * kHalfHeight;
            player->addComponent<engine::BodyWalkController>();
        } else {
            auto capsule = player->addComponent<engine::CharacterCapsule>();
            capsule->radius = 0.4f;
            capsule->setHeight(2.0f * kHalfHeight);
            player->addComponent<engine::CapsuleWalkController>();
        }
        player->addComponent<engine::FirstPersonLook>();
        controller = player->findComponent<engine::WalkController>();
    }

    /// A static box centred at `centre` with full edge lengths `size`.
    engine::ObjectRef box(std::string name, engine::Vec3 centre, engine::Vec3 size) {
        engine::ObjectRef made = test.createObject(std::move(name), centre);
        made->addComponent<engine::BoxVolume>()->size = size;
        return made;
    }
    /// The same as a trigger volume.
    engine::ObjectRef zone(std::string name, engine::Vec3 centre, engine::Vec3 size) {
        engine::ObjectRef made = box(std::move(name), centre, size);
        made->findComponent<engine::BoxVolume>()->trigger = true;
        return made;
    }

    void press(engine::Key key) { input().queue(engine::KeyDownEvent{key}); }
    void release(engine::Key key) { input().queue(engine::KeyUpEvent{key}); }
    /// The "Vertical" axis holds `value` from the next frame on (a stick, so exactly).
    void vertical(float value) {
        input().queue(engine::DeviceAxisEvent{engine::InputAxis::Vertical, value});
    }
    void run(float seconds) {
        test.runFrames(static_cast<int>(std::lround(seconds / kFrame)), kFrame);
    }

    engine::Vec3 position() const { return player->position(); }
    /// Whether the gravity of the body the controller moves is on.
    bool gravityOn() const {
        if (kind_ == ControllerKind::rigidBody)
            return player->findComponent<engine::PhysicsBody>()->useGravity;
        return player->findComponent<engine::CharacterCapsule>()->useGravity;
    }
    engine::InputService& input() { return test->service<engine::InputService>(); }

    engine::TestEngine test{options()};
    engine::ObjectRef player;
    engine::ObjectRef camera;
    engine::Ref<engine::WalkController> controller;

  private:
    static engine::TestEngineOptions options() {
        engine::TestEngineOptions chosen;
        chosen.inputServices = true;
        chosen.repositoryAssets = true;
        return chosen;
    }

    ControllerKind kind_;
};

}  // namespace player::testing
