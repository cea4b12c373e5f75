/*
 * Seeds the generator's random source, supplies the shared default one and redraws the few
 * products that would skew a range.
 */
#include "dungeon/standard_random_source.h"

#include <random>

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

std::uint64_t StandardRandomSource::unbiased(std::uint64_t product, std::uint32_t span) {
    // This is 2^32 mod span, and range() never passes a zero span. For span 6 it is 4.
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
