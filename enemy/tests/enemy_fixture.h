#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "enemy/enemy_components.h"
#include "platform/animation/animation_components.h"
#include "platform/animation/animation_service.h"
#include "platform/physics/scene/character_capsule.h"
#include "platform/physics/scene/collision_volume.h"
#include "platform/physics/scene/physics_components.h"
#include "platform/physics/scene/physics_service.h"
#include "platform/render/render_components.h"
#include "platform/testing/test_engine.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"
#include "player/health_bar.h"
#include "player/player_components.h"

namespace enemy::testing {

/// Counts the damage and healing messages its object receives, beside the HealthBar.
class MessageTally : public engine::Component {
  public:
    int takeCount = 0;
    int healCount = 0;
    float taken = 0.0f;
    float healed = 0.0f;

    void TakeDamage(float amount) {
        ++takeCount;
        taken += amount;
    }
    void HealDamage(float amount) {
        ++healCount;
        healed += amount;
    }
    static void describe(engine::TypeBuilder<MessageTally>& type) {
        type.message("TakeDamage", &MessageTally::TakeDamage)
            .message("HealDamage", &MessageTally::HealDamage);
    }
};

/// An engine with physics, animation and the enemy and player components; a player with a
/// HealthBar drawing on a HUD. The player's hit points start full and are put back after.
class EnemyScene : public ::testing::Test {
  protected:
    explicit EnemyScene(engine::TestEngineOptions options = {}) : test(options) {
        player::HealthBar::resetHitpointForTests();
        addPhysicsService(test.engine());
        test->addService(std::make_unique<engine::AnimationService>(test.engine()));
        engine::ComponentRegistry& registry = test->components();
        engine::registerPhysicsComponents(registry);
        engine::registerRenderComponents(registry);
        engine::registerAnimationComponents(registry);
        player::registerPlayerComponents(registry);
        registerEnemyComponents(registry);
        registry.add<MessageTally>("MessageTally");
    }
    ~EnemyScene() override { player::HealthBar::resetHitpointForTests(); }

    /// The player: a floating character capsule (no gravity) with a HealthBar and a tally.
    engine::ObjectRef makePlayer(engine::Vec3 at, const std::string& tag = "Player") {
        engine::ObjectRef hud = test.createObject("HUD");
        engine::ObjectRef bar = test.createObject("Bar", {}, hud);
        engine::ObjectRef ratio = test.createObject("Ratio", {}, hud);
        engine::ObjectRef made = test.createObject("Player", at);
        made->setTag(tag);
        made->addComponent<engine::CharacterCapsule>()->useGravity = false;
        auto health = made->addComponent<player::HealthBar>();
        health->CurrentHPbar = bar->addComponent<engine::UiImage>();
        health->ratioText = ratio->addComponent<engine::UiLabel>();
        made->addComponent<MessageTally>();
        return made;
    }

    MessageTally& tally(const engine::ObjectRef& object) {
        return object->findComponent<MessageTally>().get();
    }

    /// Runs `seconds` of game time in frames of `frameSeconds`.
    void runSeconds(float seconds, float frameSeconds) {
        test.runFrames(static_cast<int>(std::lround(seconds / frameSeconds)), frameSeconds);
    }

    static float hitpoints() { return player::HealthBar::hitpoint; }

    engine::TestEngine test;
};

}  // namespace enemy::testing
