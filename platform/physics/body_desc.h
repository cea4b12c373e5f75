#pragma once

#include <cstdint>

#include "platform/physics/physics_pose.h"

namespace engine {

/// Who moves a body: nobody, the simulation, or the owner through its pose.
enum class BodyKind : std::uint8_t {
    Static,     ///< never moves by itself; the owner may still place it
    Dynamic,    ///< moved by gravity, forces and contacts
    Kinematic,  ///< moved only by its owner; pushes dynamic bodies out of the way
};

/// How to make a physics body. Volumes are added to it afterwards.
struct BodyDesc {
    BodyKind kind = BodyKind::Static;
    PhysicsPose pose;   ///< the owner's pose in world space
    float mass = 1.0f;  ///< unit: kg, > 0; used while the body is dynamic
    bool useGravity = true;
    float linearDamping = 0.0f;    ///< 0..1, fraction of velocity lost per second
    float angularDamping = 0.05f;  ///< 0..1
    float friction = 0.5f;         ///< >= 0
    float restitution = 0.0f;      ///< 0..1, bounciness
    bool lockRotation = false;     ///< contacts and joints never turn it (a walking capsule)
    bool enabled = true;           ///< a switched-off body leaves the simulation
};

}  // namespace engine
