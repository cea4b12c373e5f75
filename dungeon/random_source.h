#pragma once

#include <cstdint>

namespace dungeon {

/// Where the generator takes every integer draw from, so callers can supply their own
/// generator and tests can script the draws.
class RandomSource {
  public:
    virtual ~RandomSource() = default;

    /// A uniform integer from [minInclusive, maxExclusive). Equal bounds yield the lower bound.
    /// An upper bound below the lower one swaps them: the value comes from
    /// [maxExclusive, minInclusive), so range(5, 3) gives 3 or 4. Defined for every pair of
    /// 32-bit bounds.
    virtual std::int32_t range(std::int32_t minInclusive, std::int32_t maxExclusive) = 0;
};

}  // namespace dungeon
