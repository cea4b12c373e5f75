#include "dungeon/standard_random_source.h"

#include <random>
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

std::uint64_t StandardRandomSource::unbiased(std::uint64_t product, std::uint32_t span) {
    const std::uint32_t threshold = (0u - span) % span;
    while (static_cast<std::uint32_t>(product) < threshold) {
        product = (engine() >> 32) * span;
    }
    return product;
}

RandomSource& defaultRandomSource() {
    static StandardRandomSource source;
    return source;
}

}  // namespace dungeon
