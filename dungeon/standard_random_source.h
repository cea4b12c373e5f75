#pragma once

#include <cstdint>

#include "dungeon/mersenne_twister.h"
#include "dungeon/random_source.h"

namespace dungeon {

/// A RandomSource on a 64-bit Mersenne Twister; one seed gives one sequence.
class StandardRandomSource final : public RandomSource {
  public:
    /// Seeds from the operating system's entropy source.
    StandardRandomSource();
    explicit StandardRandomSource(std::uint64_t seed);

    std::int32_t range(std::int32_t minInclusive, std::int32_t maxExclusive) override;

    /// The seed this source started from, so a layout can be reproduced.
    std::uint64_t seed() const { return initialSeed; }

  private:
    /// `product` of a draw that may fall in the biased few, redrawn until it does not. Kept
    /// out of line, so that the common draw stays short.
    [[gnu::noinline]] std::uint64_t unbiased(std::uint64_t product, std::uint32_t span);

    std::uint64_t initialSeed;
    MersenneTwister64 engine;
};

/// The process-wide unseeded source that the generator uses when given none. Not synchronised:
/// draw from it on one thread only.
RandomSource& defaultRandomSource();

}  // namespace dungeon
