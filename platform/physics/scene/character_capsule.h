#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/math/vec3.h"
#include "platform/physics/character_desc.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_handle.h"
#include "platform/physics/scene/layer_fields.h"

namespace engine {

/// Walks its object through the world as an upright capsule centred on the object: moves slide
/// along walls, climb ledges up to the step height, follow the ground down, and never pass
/// through solid volumes. While not grounded it falls under the physics step's gravity.
///
/// The object's placement is the capsule's centre; a script that puts the object elsewhere
/// moves the capsule there at the next step. Trigger volumes on the same object ride along on
/// its body; solid volumes there are refused (the capsule is its only solid).
///
/// Scene fields: "height", "radius", "stepHeight", "slopeLimit", "useGravity", "layer", "mask".
class CharacterCapsule : public Component {
  public:
    float radius = 0.5f;       ///< unit: m
    float stepHeight = 0.3f;   ///< tallest ledge climbed without jumping (unit: m)
    float slopeLimit = 45.0f;  ///< steepest walkable ground, degrees 0..89
    bool useGravity = true;
    PhysicsLayerChoice layer;
    LayerMask mask = LayerMask::all();

    /// Full height, caps included (unit: m). Setting it resizes the capsule about its feet, so
    /// a smaller height lowers the object (crouching lowers the head).
    float height() const { return height_; }
    void setHeight(float height);

    /// Moves by `displacement` (unit: m) at once; the object follows.
    CharacterMoveResult move(Vec3 displacement);
    /// Standing on walkable ground after the last move or step.
    bool grounded() const;
    /// Speed of its own fall (unit: m/s, up positive); set it above 0 to jump.
    float verticalSpeed() const;
    void setVerticalSpeed(float speed);
    /// Sets useGravity and applies it at once (a ladder holds the player up while climbing);
    /// switched off, the capsule stops falling where it is.
    void setUseGravity(bool on);

    void onActivated() override;
    void onDeactivated() override;

    static void describe(TypeBuilder<CharacterCapsule>& type) {
        type.field("height", &CharacterCapsule::height_)
            .field("radius", &CharacterCapsule::radius)
            .field("stepHeight", &CharacterCapsule::stepHeight)
            .field("slopeLimit", &CharacterCapsule::slopeLimit)
            .field("useGravity", &CharacterCapsule::useGravity)
            .field("layer", &CharacterCapsule::layer)
            .field("mask", &CharacterCapsule::mask);
    }

  private:
    friend class PhysicsService;

    float height_ = 2.0f;
    CharacterHandle handle_;  ///< null while out of the world
    std::uint64_t key_ = 0;   ///< the service's name for its capsule in hits and reports
};

}  // namespace engine
