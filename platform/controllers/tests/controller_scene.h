#pragma once

#include <gtest/gtest.h>

#include <string>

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
#include "platform/testing/test_engine.h"

namespace engine::testing {

enum class ControllerKind { body, capsule };

inline TestEngineOptions withInput() {
    TestEngineOptions options;
    options.inputServices = true;
    return options;
}

/// A floor whose top is at y = 0 and a player standing on it at the origin, facing +z, with
/// the chosen controller, its look, and a camera child at eye height. Input comes from keys
/// and mouse events queued for the next frame.
class ControllerScene {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit ControllerScene(ControllerKind kind) {
        addPhysicsService(test.engine());
        registerPhysicsComponents(test->components());
        registerControllerComponents(test->components());
        box("Floor", {0.0f, -0.5f, 0.0f}, {100.0f, 1.0f, 100.0f});

        player = test.createObject("Player", {0.0f, 1.0f, 0.0f});
        camera = test.createObject("Camera", {}, player);
        camera->setLocalPosition({0.0f, 0.6f, 0.0f});
        if (kind == ControllerKind::body) {
            player->addComponent<PhysicsBody>()->mass = 70.0f;
            player->addComponent<CapsuleVolume>();
            player->addComponent<BodyWalkController>();
        } else {
            player->addComponent<CharacterCapsule>();
            player->addComponent<CapsuleWalkController>();
        }
        controller = player->findComponent<WalkController>();
        look = player->addComponent<FirstPersonLook>();
        run(0.2f);  // started and settled on the floor
    }

    /// A static box centred at `centre` with full edge lengths `size`.
    ObjectRef box(std::string name, Vec3 centre, Vec3 size) {
        ObjectRef object = test.createObject(std::move(name), centre);
        object->addComponent<BoxVolume>()->size = size;
        return object;
    }

    void press(Key key) { input().queue(KeyDownEvent{key}); }
    void release(Key key) { input().queue(KeyUpEvent{key}); }
    void moveMouse(float right, float down) { input().queue(MouseMotionEvent{right, down}); }
    void run(float seconds) { test.runFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

    Vec3 position() const { return player->position(); }
    /// Degrees about world up, 0 facing +z, 90 facing +x.
    float yaw() const { return player->rotation().toEuler().y; }
    InputService& input() { return test->service<InputService>(); }
    PhysicsService& physics() { return test->service<PhysicsService>(); }

    TestEngine test{withInput()};
    ObjectRef player;
    ObjectRef camera;
    Ref<WalkController> controller;
    Ref<FirstPersonLook> look;
};

}  // namespace engine::testing
