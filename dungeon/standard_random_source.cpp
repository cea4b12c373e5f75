#include "dungeon/standard_random_source.h"

#include <utility>

namespace dungeon {
namespace {

std::uint64_t entropySeed() {
    std::random_device device;
    const std::uint64_t high = device();
    return (high << 32) ^ device();
}

}  // namespace

StandardRandomSource::StandardRandomSource() : StandardRandomSource(entropySeed()) {}

StandardRandomSource::StandardRandomSource(std::uint64_t seed) : initialSeed(seed), engine(seed) {}

std::int32_t StandardRandomSource::range(std::int32_t minInclusive, std::int32_t maxExclusive) {
    if (minInclusive == maxExclusive) {
        return minInclusive;
    }
    // 64-bit bounds: maxExclusive - 1 cannot overflow even at the 32-bit limits.
    std::int64_t low = minInclusive;
    std::int64_t high = maxExclusive;
    if (high < low) {
        std::swap(low, high);
    }
    std::uniform_int_distribution<std::int64_t> distribution(low, high - 1);
    return static_cast<std::int32_t>(distribution(engine));
}

RandomSource& defaultRandomSource() {
    static StandardRandomSource source;
    return source;
}

}  // namespace dungeon
