#pragma once

#include <string_view>

namespace enemy {

/// What sets the agent classes apart; everything else they share.
struct AgentTraits {
    /// The tag of the collision volumes that stay on when the agent starts; all its other
    /// volumes (the ragdoll's) are switched off until it dies.
    std::string_view keptVolumeTag;
    /// Whether a strike (OnHit) also makes the agent aware, or only hurts it.
    bool strikeAlerts;
    /// Whether death switches off the FloorTriggerZone on the agent's object.
    bool deathDisarmsZone;
};

inline constexpr AgentTraits kZombieTraits{"Zombie", true, true};
inline constexpr AgentTraits kBossTraits{"Zombie", false, true};
inline constexpr AgentTraits kGuardTraits{"Guard", false, false};
inline constexpr AgentTraits kTestTraits{"Zombie", false, false};

}  // namespace enemy
