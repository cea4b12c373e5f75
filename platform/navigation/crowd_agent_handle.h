#pragma once

#include <cstdint>

namespace engine {

/// A small value reference to an agent of a Crowd.
///
/// The index picks the crowd's slot; the generation must match the slot's current one, so a
/// handle to a removed agent is detected instead of followed, even after the slot was given
/// to a new agent. A default handle (generation 0) is null.
struct CrowdAgentHandle {
    std::uint32_t index = 0;       ///< slot in the crowd
    std::uint32_t generation = 0;  ///< 0 = null

    constexpr bool isNull() const { return generation == 0; }
    constexpr explicit operator bool() const { return !isNull(); }
    constexpr bool operator==(const CrowdAgentHandle&) const = default;
};

}  // namespace engine
