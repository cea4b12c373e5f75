#pragma once

#include <cstdint>

namespace engine {

/// Number of physics layers; a layer is an index 0..kPhysicsLayerCount-1.
inline constexpr int kPhysicsLayerCount = 32;

/// A set of physics layers, one bit per layer.
struct LayerMask {
    std::uint32_t bits = 0;

    static constexpr LayerMask none() { return {0u}; }
    static constexpr LayerMask all() { return {0xFFFFFFFFu}; }
    /// The mask holding only `layer`; an index outside 0..31 gives the empty mask.
    static constexpr LayerMask of(int layer) {
        return layer >= 0 && layer < kPhysicsLayerCount ? LayerMask{1u << layer} : none();
    }

    constexpr bool contains(int layer) const { return (bits & of(layer).bits) != 0; }
    constexpr bool isEmpty() const { return bits == 0; }
    constexpr LayerMask with(int layer) const { return {bits | of(layer).bits}; }
    constexpr LayerMask without(int layer) const { return {bits & ~of(layer).bits}; }
    constexpr LayerMask operator|(LayerMask o) const { return {bits | o.bits}; }
    constexpr LayerMask operator&(LayerMask o) const { return {bits & o.bits}; }
    constexpr LayerMask operator~() const { return {~bits}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
