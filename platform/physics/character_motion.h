#pragma once

// The character controller's movement on convex sweeps. Private to the physics folder.

#include <cstdint>

#include "platform/physics/character_desc.h"
#include "platform/physics/world_state.h"

namespace engine::physics_detail {

/// Moves a character by `displacement` (see PhysicsWorld::moveCharacter).
CharacterMoveResult moveCharacterNow(WorldState& state, std::uint32_t character,
                                     const btVector3& displacement);

/// Lets every switched-on character that uses gravity fall for `seconds`.
void applyCharacterGravity(WorldState& state, float seconds);

/// Full height of a character's capsule: the set height, but never below 2 × radius.
float capsuleHeight(const CharacterRecord& character);

}  // namespace engine::physics_detail
