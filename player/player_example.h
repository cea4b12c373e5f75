#pragma once

#include <cstdint>
#include <optional>

#include "platform/animation/animation_controller.h"
#include "platform/audio/audio_clip_asset.h"
#include "platform/audio/sound_emitter.h"
#include "platform/core/asset_ref.h"
#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/object_ref.h"
#include "platform/core/object_template.h"
#include "platform/core/type_builder.h"
#include "platform/input/key.h"
#include "platform/input/key_field.h"
#include "platform/math/vec3.h"
#include "platform/physics/layer_mask.h"
#include "platform/core/trigger_contact.h"
#include "platform/physics/scene/layer_fields.h"

namespace player {

/// The player's combat: the attack key (the primary mouse button) held sets the "Attack" trigger of the player's
/// animation, whose event at the moment of the blow (through AttackEvent) calls Fire. A blow
/// alerts every zombie and guard whose volume reaches into the noise sphere and strikes the
/// first zombie and the first guard ahead. Trigger contact with a zombie or guard makes it
/// aware and start its attack; the end of the contact stops the attack.
///
/// It also holds the player's perception radii, which the stealth zones and the crouch write
/// and the heads-up display shows; the debug overlay draws the current one around the player
/// and, for a moment after each blow, the blow's noise sphere.
class PlayerExample : public engine::Component {
  public:
    /// How far ahead of sphereCastSpawn the strike sweeps reach; unit: world units.
    static constexpr float kStrikeReach = 2.0f;
    /// Radius of the strike sweeps; unit: world units.
    static constexpr float kStrikeRadius = 0.5f;
    /// How long the overlay keeps showing a blow's noise sphere; unit: seconds.
    static constexpr float kNoiseShownSeconds = 1.0f;

    engine::AssetRef<engine::AudioClip> attackSound;  ///< played once at every blow
    std::int32_t attackDamage = 30;                   ///< damage of one strike
    float soundIntensity = 5.0f;  ///< radius of the noise sphere; unit: world units
    float WalkEnemyPerceptionRadius = 1.0f;    ///< written by the stealth zones and crouch
    float SprintEnemyPerceptionRadius = 1.5f;  ///< kept as the scene sets it
    engine::LayerMask zombieLayer = engine::LayerMask::none();  ///< layers zombies live on
    engine::LayerMask GuardLayer = engine::LayerMask::none();   ///< layers guards live on
    engine::ObjectRef sphereCastSpawn;  ///< origin of the strike; its forward is the direction
    engine::TemplateRef bloodEffect;    ///< copied where a strike lands
    /// Held, it swings the attack (a binding players may change; the primary mouse button).
    engine::Key attackKey = engine::Key::Mouse0;

    /// One blow: sound, noise to zombies, zombie strike, noise to guards, guard strike.
    void Fire();
    /// Walk perception radius 10, 5, 1 and 0.5.
    void HardWalk();
    void MiddleWalk();
    void SoftWalk();
    void Crouch();

    /// The perception radius that fits the player's movement now: the sprint radius while
    /// the walking controller on this object runs, else the walk radius.
    float currentPerceptionRadius() const;

    void onStart() override;
    void onFrame() override;
    void onTriggerEnter(const engine::TriggerContact& contact) override;
    void onTriggerLeave(const engine::TriggerContact& contact) override;

    static void describe(engine::TypeBuilder<PlayerExample>& type) {
        type.field("attackSound", &PlayerExample::attackSound)
            .field("attackDamage", &PlayerExample::attackDamage)
            .field("soundIntensity", &PlayerExample::soundIntensity)
            .field("WalkEnemyPerceptionRadius", &PlayerExample::WalkEnemyPerceptionRadius)
            .field("SprintEnemyPerceptionRadius", &PlayerExample::SprintEnemyPerceptionRadius)
            .field("zombieLayer", &PlayerExample::zombieLayer)
            .field("GuardLayer", &PlayerExample::GuardLayer)
            .field("sphereCastSpawn", &PlayerExample::sphereCastSpawn)
            .field("bloodEffect", &PlayerExample::bloodEffect)
            .field("attackKey", &PlayerExample::attackKey)
            .operation("Fire", &PlayerExample::Fire)
            .operation("HardWalk", &PlayerExample::HardWalk)
            .operation("MiddleWalk", &PlayerExample::MiddleWalk)
            .operation("SoftWalk", &PlayerExample::SoftWalk)
            .operation("Crouch", &PlayerExample::Crouch);
    }

  private:
    /// Every agent of kind Agent whose volume on `layers` reaches into the noise sphere
    /// hears the blow, once per such volume.
    template <typename Agent>
    void alert(engine::LayerMask layers);
    /// The first volume on `layers` ahead of sphereCastSpawn is struck if it is an Agent's.
    template <typename Agent>
    void strike(engine::LayerMask layers);
    void drawDebug();

    engine::Ref<engine::SoundEmitter> audio;
    engine::Ref<engine::AnimationController> animator;
    /// Where and when the last blow made its noise, for the overlay.
    std::optional<engine::Vec3> lastNoiseAt;
    double lastNoiseClock = 0.0;
};

}  // namespace player
