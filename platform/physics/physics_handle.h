#pragma once

#include <cstdint>

namespace engine {

/// A small value reference to an object owned by a PhysicsWorld.
///
/// The slot index picks the storage entry; the generation must match the entry's current
/// generation, so a handle to a removed object is detected instead of followed. A default
/// handle (generation 0) is null; live objects always have a generation of at least 1.
template <typename Tag>
struct PhysicsHandle {
    std::uint32_t index = 0;       ///< slot in the world's storage
    std::uint32_t generation = 0;  ///< 0 = null

    constexpr bool isNull() const { return generation == 0; }
    constexpr explicit operator bool() const { return !isNull(); }
    constexpr bool operator==(const PhysicsHandle&) const = default;
    constexpr auto operator<=>(const PhysicsHandle&) const = default;
};

using VolumeHandle = PhysicsHandle<struct VolumeTag>;        ///< a collision volume
using BodyHandle = PhysicsHandle<struct BodyTag>;            ///< a physics body
using JointHandle = PhysicsHandle<struct JointTag>;          ///< a joint between two bodies
using CharacterHandle = PhysicsHandle<struct CharacterTag>;  ///< a character controller

}  // namespace engine
