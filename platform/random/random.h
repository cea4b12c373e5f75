#pragma once

#include <cstdint>
#include <random>

#include "platform/math/vec3.h"

namespace engine {

/// The engine's random number generator: one seeded stream that every draw comes from, so a
/// run recorded with its seed replays draw for draw.
///
/// All reductions from raw generator output to ranges are written here rather than taken
/// from <random>'s distributions, whose algorithms differ between standard library versions;
/// together with std::mt19937_64 (fully specified by the standard) this keeps a given seed's
/// sequence identical across builds and toolchains.
class Random {
  public:
    /// Seeds from std::random_device: a different stream every run. seed() tells which.
    Random();
    explicit Random(std::uint64_t seed);

    /// The seed this generator started from, for recording a run and replaying it.
    std::uint64_t seed() const { return seed_; }

    /// Restarts the stream from `seed`, as if newly constructed with it.
    void reseed(std::uint64_t seed);

    /// Uniform integer in [minInclusive, maxExclusive). Equal bounds yield minInclusive.
    /// Bounds given the wrong way round (maxExclusive < minInclusive) are swapped: the draw is
    /// then from [maxExclusive, minInclusive). Defined for every pair of int32 bounds.
    std::int32_t range(std::int32_t minInclusive, std::int32_t maxExclusive);

    /// Uniform float in [minInclusive, maxInclusive]; either order of the bounds is accepted
    /// and the result lies between them. Finite bounds give a finite result, however far apart.
    float range(float minInclusive, float maxInclusive);

    /// Uniform float in [0, 1), on a grid of 2^-24 (every value exactly representable).
    float value();

    /// Uniformly distributed point inside the unit ball (length <= 1).
    Vec3 insideUnitSphere();

  private:
    std::uint32_t next32();

    std::uint64_t seed_ = 0;
    std::mt19937_64 generator_;
};

}  // namespace engine
