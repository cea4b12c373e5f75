#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip_asset.h"
#include "platform/audio/sound_emitter.h"
#include "platform/core/asset_ref.h"
#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/type_builder.h"
#include "platform/math/vec3.h"
#include "platform/render/material.h"

namespace player {

/// Plays the player's footsteps while the player walks: one step sound every `stepLength` of
/// ground covered, hard on floors whose look is one of `hardFloors` (stone, metal) and soft
/// everywhere else (earth), through the first SoundEmitter on the player's object. Standing,
/// falling or jumping makes no steps; running makes them come faster.
///
/// The floor is what a ray straight down from the object meets within `reach` (the player's
/// own layer left out); a floor counts as hard when its renderer shows the texture of one of
/// the `hardFloors` materials, so what a floor looks like is what it sounds like. The clips
/// follow each other without repeating one twice in a row and without drawing from the
/// game's random numbers, so a recorded session replays the same.
class Footsteps : public engine::Component {
  public:
    std::vector<engine::AssetRef<engine::AudioClip>> softSteps;
    std::vector<engine::AssetRef<engine::AudioClip>> hardSteps;
    std::vector<engine::AssetRef<engine::Material>> hardFloors;
    /// Ground covered between two steps. Unit: world units.
    float stepLength = 1.6f;
    /// The volume scale of each step, 0 to 1.
    float volume = 0.7f;
    /// How far below the object's position the floor may lie for the player to stand on it:
    /// half the capsule's height and a margin. Unit: world units.
    float reach = 1.3f;

    /// Steps played so far, and whether the last one was hard (for the heads-up and tests).
    std::int64_t stepsTaken() const { return steps_; }
    bool lastStepHard() const { return lastHard_; }

    void onStart() override;
    void onFrame() override;

    static void describe(engine::TypeBuilder<Footsteps>& type) {
        type.field("softSteps", &Footsteps::softSteps)
            .field("hardSteps", &Footsteps::hardSteps)
            .field("hardFloors", &Footsteps::hardFloors)
            .field("stepLength", &Footsteps::stepLength)
            .field("volume", &Footsteps::volume)
            .field("reach", &Footsteps::reach);
    }

  private:
    bool isHard(const engine::SceneObject& floor) const;

    engine::Ref<engine::SoundEmitter> emitter_;
    engine::Vec3 last_;
    float covered_ = 0.0f;
    std::int64_t steps_ = 0;
    std::size_t lastClip_ = 0;
    bool lastHard_ = false;
};

}  // namespace player
