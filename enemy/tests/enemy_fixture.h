#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "enemy/enemy_components.h"
#include "level/level_components.h"
#include "platform/animation/animation_components.h"
#include "platform/animation/animation_service.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/sound_emitter.h"
#include "platform/navigation/scene/navigation_components.h"
#include "platform/navigation/scene/navigation_service.h"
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

/// `v` as a JSON array, for scene texts.
inline std::string vec(engine::Vec3 v) {
    return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           "]";
}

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

/// An engine as the game runs it for enemies: physics, navigation, animation and audio (on a
/// device that records what it would play), the level, enemy and player components, and a
/// copy of the repository's assets (so files written by a test stay in a temporary folder).
/// The player's hit points start full, as with every engine.
class EnemyScene : public ::testing::Test {
  protected:
    EnemyScene() {
        const char* source = std::getenv("GLOOM_SOURCE_DIR");
        EXPECT_NE(source, nullptr) << "run the test through ctest";
        if (source != nullptr) {
            std::filesystem::copy(std::filesystem::path(source) / "assets", test.assetsDirectory(),
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
        }
        addPhysicsService(test.engine());
        addNavigationService(test.engine());
        test->addService(std::make_unique<engine::AnimationService>(test.engine()));
        auto device = std::make_unique<engine::NullAudioDevice>();
        sound = device.get();
        test->addService(std::make_unique<engine::AudioService>(test.engine(), std::move(device)));
        engine::ComponentRegistry& registry = test->components();
        engine::registerPhysicsComponents(registry);
        engine::registerRenderComponents(registry);
        engine::registerNavigationComponents(registry);
        engine::registerAnimationComponents(registry);
        engine::registerAudioComponents(registry);
        level::registerLevelComponents(registry);
        player::registerPlayerComponents(registry);
        registerEnemyComponents(registry);
        registry.add<MessageTally>("MessageTally");
    }

    /// How many voices whose clip name holds `fragment` have started.
    std::size_t soundsStarted(const std::string& fragment) const {
        std::size_t count = 0;
        for (const auto& start : sound->starts())
            count += start.clipName.find(fragment) != std::string::npos ? 1u : 0u;
        return count;
    }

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

    float hitpoints() { return player::HealthBar::hitpoint(test.engine()); }

    engine::TestEngine test;
    engine::NullAudioDevice* sound = nullptr;  ///< owned by the audio service
};

}  // namespace enemy::testing
