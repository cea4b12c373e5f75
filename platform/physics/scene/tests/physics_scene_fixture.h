#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/scene/character_capsule.h"
#include "platform/physics/scene/collision_volume.h"
#include "platform/physics/scene/physics_body.h"
#include "platform/physics/scene/physics_components.h"
#include "platform/physics/scene/physics_service.h"
#include "platform/testing/test_engine.h"

namespace engine::testing {

/// Writes down the trigger reports its object hears, as "enter Other", "stay Other", ...,
/// and keeps the contacts themselves.
class ContactLog : public Component {
  public:
    std::vector<std::string> heard;
    std::vector<TriggerContact> contacts;

    void onTriggerEnter(const TriggerContact& contact) override { note("enter", contact); }
    void onTriggerStay(const TriggerContact& contact) override { note("stay", contact); }
    void onTriggerLeave(const TriggerContact& contact) override { note("leave", contact); }

    /// What was heard since the last call.
    std::vector<std::string> take() {
        contacts.clear();
        return std::exchange(heard, {});
    }

  private:
    void note(const char* phase, const TriggerContact& contact) {
        const ObjectRef& other = contact.other;
        heard.push_back(std::string(phase) + " " + (other.alive() ? other->name() : "(gone)"));
        contacts.push_back(contact);
    }
};

/// An engine with the physics service and components, and the layers
/// 0 "Default", 1 "Player", 2 "IgnoreRays", 3 "Enemy", 4 "Level".
class PhysicsScene : public ::testing::Test {
  protected:
    static constexpr int kPlayerLayer = 1;
    static constexpr int kEnemyLayer = 3;
    static constexpr int kLevelLayer = 4;

    PhysicsScene() {
        test.writeAsset(PhysicsSettings::kFile,
                        R"({"layers": ["Default", "Player", "IgnoreRays", "Enemy", "Level"],
                            "queriesHitTriggers": false})");
        addPhysicsService(test.engine());
        registerPhysicsComponents(test->components());
    }

    PhysicsService& physics() { return test->service<PhysicsService>(); }

    /// Frames of exactly one fixed step each.
    void steps(int count = 1) { test.runFrames(count, FrameClock::kFixedStep); }

    /// An object at `position` with a box volume of `size`.
    Ref<BoxVolume> box(const std::string& name, Vec3 position, Vec3 size, int layer = 0) {
        ObjectRef object = test.createObject(name, position);
        object->setLayer(layer);
        Ref<BoxVolume> volume = object->addComponent<BoxVolume>();
        volume->size = size;
        return volume;
    }

    /// A static slab whose top is at y = 0.
    void floor() { box("Floor", {0, -0.5f, 0}, {100, 1, 100}, kLevelLayer); }

    TestEngine test;
};

}  // namespace engine::testing
