#pragma once

#include <cstdint>
#include <typeinfo>
#include <utility>

#include "dungeon/mersenne_twister.h"
#include "dungeon/random_source.h"

namespace dungeon {

/// A RandomSource on a 64-bit Mersenne Twister; one seed gives one sequence.
class StandardRandomSource final : public RandomSource {
  public:
    /// Seeds from the operating system's entropy source.
    StandardRandomSource();
    explicit StandardRandomSource(std::uint64_t seed);

    /// Defined here, so that callers holding this type (see withInlinedDraws) inline it.
    std::int32_t range(std::int32_t minInclusive, std::int32_t maxExclusive) override {
        if (minInclusive == maxExclusive) {
            return minInclusive;
        }
        std::int64_t low = minInclusive;
        std::int64_t high = maxExclusive;
        if (high < low) {
            std::swap(low, high);
        }
        // Any span of 32-bit bounds fits 32 bits. Multiply-shift with rejection of the few
        // biased products: uniform, and without a division on almost every draw.
        const auto span = static_cast<std::uint32_t>(high - low);
        std::uint64_t product = (engine() >> 32) * span;
        if (static_cast<std::uint32_t>(product) < span) [[unlikely]] {
            product = unbiased(product, span);
        }
        return static_cast<std::int32_t>(low + static_cast<std::int64_t>(product >> 32));
    }

    /// The seed this source started from, so a layout can be reproduced.
    std::uint64_t seed() const { return initialSeed; }

  private:
    /// `product` of a draw that may fall in the biased few, redrawn until it does not. Kept
    /// out of line, so that the common draw stays short.
    [[gnu::noinline]] std::uint64_t unbiased(std::uint64_t product, std::uint32_t span);

    std::uint64_t initialSeed;
    MersenneTwister64 engine;
};

/// work(source), where source is `random` as its own type when it is a StandardRandomSource, so
/// that a loop of draws inlines them instead of calling through the interface each time, and
/// `random` itself otherwise.
template <typename Work>
decltype(auto) withInlinedDraws(RandomSource& random, Work&& work) {
    // The class is final, so comparing the exact type is the whole check.
    if (typeid(random) == typeid(StandardRandomSource)) {
        return work(static_cast<StandardRandomSource&>(random));
    }
    return work(random);
}

/// The process-wide unseeded source that the generator uses when given none. Not synchronised:
/// draw from it on one thread only.
RandomSource& defaultRandomSource();

}  // namespace dungeon
