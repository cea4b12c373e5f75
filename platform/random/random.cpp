#include "platform/random/random.h"

namespace engine {
namespace {

std::uint64_t seedFromDevice() {
    std::random_device device;
    // random_device yields 32-bit values; two of them fill the 64-bit seed.
    const std::uint64_t high = device();
    const std::uint64_t low = device();
    return (high << 32) | low;
}

// 2^24 float steps: the widest grid on which every point of [0, 1] is an exact float.
constexpr std::uint32_t kFloatGridBits = 24;
constexpr float kFloatGridStep = 1.0f / static_cast<float>(1u << kFloatGridBits);

}  // namespace

Random::Random() : Random(seedFromDevice()) {}

Random::Random(std::uint64_t seed) {
    reseed(seed);
}

void Random::reseed(std::uint64_t seed) {
    seed_ = seed;
    generator_.seed(seed);
}

std::uint32_t Random::next32() {
    // The high half of a 64-bit output has the best statistical quality.
    return static_cast<std::uint32_t>(generator_() >> 32);
}

std::int32_t Random::range(std::int32_t minInclusive, std::int32_t maxExclusive) {
    if (minInclusive == maxExclusive) {
        return minInclusive;
    }
    const std::int64_t low = minInclusive < maxExclusive ? minInclusive : maxExclusive;
    const std::int64_t high = minInclusive < maxExclusive ? maxExclusive : minInclusive;
    // At most 2^32 - 1 for any int32 pair, so it fits the 32-bit reduction below.
    const auto span = static_cast<std::uint32_t>(high - low);

    // Lemire's multiply-and-reject: unbiased, and usually without a division.
    std::uint64_t product = std::uint64_t{next32()} * span;
    auto fraction = static_cast<std::uint32_t>(product);
    if (fraction < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (fraction < threshold) {
            product = std::uint64_t{next32()} * span;
            fraction = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::int32_t>(low + static_cast<std::int64_t>(product >> 32));
}

float Random::range(float minInclusive, float maxInclusive) {
    // Draw on the grid k / (2^24 - 1), k in [0, 2^24 - 1], so both ends can come up.
    const auto k = static_cast<float>(next32() >> (32 - kFloatGridBits));
    const float t = k / static_cast<float>((1u << kFloatGridBits) - 1u);
    // Interpolating from both ends cannot overflow even when max - min would, and hits
    // either bound exactly at t = 0 and t = 1.
    const float result = minInclusive * (1.0f - t) + maxInclusive * t;
    const float low = minInclusive < maxInclusive ? minInclusive : maxInclusive;
    const float high = minInclusive < maxInclusive ? maxInclusive : minInclusive;
    // Rounding of the two products may step a hair outside the bounds.
    return result < low ? low : (result > high ? high : result);
}

float Random::value() {
    return static_cast<float>(next32() >> (32 - kFloatGridBits)) * kFloatGridStep;
}

Vec3 Random::insideUnitSphere() {
    // Rejection from the enclosing cube keeps the density uniform; the acceptance rate is
    // pi/6 (about 52%), so on average fewer than two tries.
    for (;;) {
        const Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (Vec3::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

}  // namespace engine
