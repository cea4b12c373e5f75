#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/math/vec3.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_handle.h"
#include "platform/physics/scene/layer_fields.h"
#include "platform/physics/volume_desc.h"

namespace engine {

/// The base of the collision volume components: a solid or trigger shape on its object, on a
/// physics layer, meeting the layers of its mask. It takes part in physics while the
/// component is on and its object active; switching it off, deactivating or destroying it
/// while something is inside a trigger reports a leave at the next physics step.
///
/// A volume belongs to its own object's body: the object's PhysicsBody or CharacterCapsule,
/// else a static body that follows the object wherever a script puts it. Sizes and the offset
/// are in the object's local units: the object's world scale applies (read when the volume is
/// switched on, or at refresh()).
///
/// A volume fixed in place (level geometry: floors, walls, pillars) is put where its object
/// stands when it is switched on or refreshed and is not followed step by step after that, so
/// that the thousands of pieces of a level cost nothing per step.
///
/// Scene fields of every volume: "trigger", "offset", "layer" (a layer name; unset: the
/// object's layer), "mask" (layer names), "fixedInPlace". Operation by name: "refresh".
class CollisionVolume : public Component {
  public:
    bool trigger = false;               ///< reports contacts instead of blocking
    Vec3 offset;                        ///< centre relative to the object, local units
    PhysicsLayerChoice layer;           ///< unset: the object's layer
    LayerMask mask = LayerMask::all();  ///< layers this volume meets
    /// Placed once; ignored on an object with a PhysicsBody or CharacterCapsule.
    bool fixedInPlace = false;

    /// The shape with the object's world scale `scale` applied. Throws std::invalid_argument
    /// when the shape cannot be made (a mesh volume without a mesh).
    virtual CollisionShape scaledShape(Vec3 scale) const = 0;

    /// Applies fields changed at run time (sizes, trigger flag, layer, mask) and the object's
    /// current scale and layer. Nothing while the volume is off.
    void refresh();
    /// Whether the volume is in the physics world now.
    bool inWorld() const { return !handle_.isNull(); }

    void onActivated() override;
    void onDeactivated() override;

  protected:
    template <typename C>
    static void describeVolume(TypeBuilder<C>& type) {
        type.field("trigger", &CollisionVolume::trigger)
            .field("offset", &CollisionVolume::offset)
            .field("layer", &CollisionVolume::layer)
            .field("mask", &CollisionVolume::mask)
            .field("fixedInPlace", &CollisionVolume::fixedInPlace)
            .operation("refresh", &CollisionVolume::refresh);
    }

  private:
    friend class PhysicsService;

    VolumeHandle handle_;    ///< null while out of the world
    std::uint64_t key_ = 0;  ///< the service's name for it in hits and trigger reports
};

/// A box of `size` (full edge lengths, local units) centred at the offset.
class BoxVolume : public CollisionVolume {
  public:
    Vec3 size{1.0f, 1.0f, 1.0f};

    CollisionShape scaledShape(Vec3 scale) const override;
    static void describe(TypeBuilder<BoxVolume>& type) {
        describeVolume(type);
        type.field("size", &BoxVolume::size);
    }
};

/// A sphere; the largest axis of the object's scale scales the radius.
class SphereVolume : public CollisionVolume {
  public:
    float radius = 0.5f;

    CollisionShape scaledShape(Vec3 scale) const override;
    static void describe(TypeBuilder<SphereVolume>& type) {
        describeVolume(type);
        type.field("radius", &SphereVolume::radius);
    }
};

/// An upright capsule along the object's y axis: `height` is the full height, caps included.
/// The object's y scale scales the height, the larger of x and z the radius.
class CapsuleVolume : public CollisionVolume {
  public:
    float radius = 0.5f;
    float height = 2.0f;

    CollisionShape scaledShape(Vec3 scale) const override;
    static void describe(TypeBuilder<CapsuleVolume>& type) {
        describeVolume(type);
        type.field("radius", &CapsuleVolume::radius).field("height", &CapsuleVolume::height);
    }
};

/// The triangles of the mesh held by the object's MeshHolder, as a solid that never moves by
/// physics (static or kinematic bodies only; not a trigger). The mesh is read when the volume
/// is switched on or refreshed.
class MeshVolume : public CollisionVolume {
  public:
    CollisionShape scaledShape(Vec3 scale) const override;
    static void describe(TypeBuilder<MeshVolume>& type) { describeVolume(type); }
};

}  // namespace engine
