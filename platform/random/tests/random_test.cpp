/*
 * Checks the random generator's ranges, uniformity and replay. Most tests use a fixed seed, so
 * their statistical checks give the same result on each run, and a new failure points to changed
 * code rather than bad luck. The seed tests compare generators call by call and tie the stream to
 * the value the C++ standard prescribes, because recorded runs depend on the exact sequence.
 */
#include "platform/random/random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

namespace engine {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// One case: first and second are passed as they stand, possibly reversed, while low and high give
// the ordered range the draws must fall in.
struct IntBounds {
    std::int32_t first;
    std::int32_t second;
    std::int32_t low;   // expected inclusive lower end
    std::int32_t high;  // expected exclusive upper end
};

TEST(RandomRange, IntDrawsStayInHalfOpenRangeWithBoundsInEitherOrder) {
    const IntBounds cases[] = {
        {0, 1, 0, 1},
        {0, 2, 0, 2},
        {-5, 5, -5, 5},
        {-3, 0, -3, 0},
        {10, 5, 5, 10},
        {0, -4, -4, 0},
        {kMin, kMax, kMin, kMax},
        {kMax, kMin, kMin, kMax},
        {kMax - 1, kMax, kMax - 1, kMax},
        {kMin, kMin + 1, kMin, kMin + 1},
        {kMin, 0, kMin, 0},
        {kMax, 0, 0, kMax},
    };
    Random random(7);
    for (const IntBounds& c : cases) {
        std::set<std::int32_t> seen;
        for (int i = 0; i < 2000; ++i) {
            // One generator serves all the cases, so adding or reordering cases changes the draws
            // that later ones see.
            const std::int32_t v = random.range(c.first, c.second);
            ASSERT_GE(v, c.low) << c.first << ".." << c.second;
            ASSERT_LT(v, c.high) << c.first << ".." << c.second;
            seen.insert(v);
        }
        // Small ranges must reach every value, including both ends.
        const std::int64_t width = std::int64_t{c.high} - c.low;
        // The width is computed in 64 bits because kMin to kMax spans 4294967295, too much for
        // int32. For the widest range checked here, 10, the chance that 2000 draws miss a given
        // value is 0.9^2000, practically zero.
        if (width <= 10) {
            EXPECT_EQ(static_cast<std::int64_t>(seen.size()), width) << c.first << ".." << c.second;
        }
    }
}

TEST(RandomRange, EqualBoundsYieldTheLowerBound) {
    Random random(1);
    for (std::int32_t bound : {kMin, -1, 0, 42, kMax}) {
        EXPECT_EQ(random.range(bound, bound), bound);
    }
}

TEST(RandomRange, IntDrawsAreUniform) {
    Random random(99);
    std::array<int, 6> counts{};
    constexpr int kDraws = 60000;
    for (int i = 0; i < kDraws; ++i) {
        ++counts[static_cast<std::size_t>(random.range(0, 6))];
    }
    double chiSquare = 0.0;
    for (int count : counts) {
        // Each face is expected 10000 times, so a count that is off by 100 adds 100 * 100 / 10000
        // = 1 to the sum.
        const double expected = kDraws / 6.0;
        chiSquare += (count - expected) * (count - expected) / expected;
    }
    EXPECT_LT(chiSquare, 20.5);  // 99.9th percentile of chi-square with 5 degrees of freedom
}

TEST(RandomRange, FloatDrawsStayBetweenBoundsInEitherOrder) {
    Random random(3);
    const std::array<std::array<float, 2>, 5> cases{
        {{0.0f, 1.0f},
         {-2.5f, 2.5f},
         {4.0f, -4.0f},
         {3.0f, 3.0f},
         {-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}}};
    for (const auto& c : cases) {
        const float low = std::fmin(c[0], c[1]);
        const float high = std::fmax(c[0], c[1]);
        for (int i = 0; i < 2000; ++i) {
            const float v = random.range(c[0], c[1]);
            // In the last case the difference of the bounds overflows a float, so computing min +
            // (max - min) * t would give infinity and fail here.
            ASSERT_TRUE(std::isfinite(v));
            ASSERT_GE(v, low);
            ASSERT_LE(v, high);
        }
    }
}

TEST(RandomValue, StaysInUnitIntervalWithMeanOneHalf) {
    Random random(5);
    double sum = 0.0;
    constexpr int kDraws = 100000;
    for (int i = 0; i < kDraws; ++i) {
        const float v = random.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        sum += static_cast<double>(v);
    }
    // The standard error of the mean is about 0.29 / sqrt(100000), or 0.0009, so the tolerance is
    // more than five times the expected scatter.
    EXPECT_NEAR(sum / kDraws, 0.5, 0.005);
}

TEST(RandomSeed, SameSeedReplaysTheSameMixedSequence) {
    Random unseeded;
    Random replay(unseeded.seed());
    Random other(unseeded.seed() + 1);
    bool differsFromOther = false;
    for (int i = 0; i < 200; ++i) {
        // insideUnitSphere uses a varying number of draws because it retries points outside the
        // ball. Mixing it with the other calls shows that the replay consumes the stream at the
        // same pace, not just that single results match.
        const std::int32_t a = unseeded.range(-1000, 1000);
        EXPECT_EQ(a, replay.range(-1000, 1000));
        differsFromOther |= a != other.range(-1000, 1000);
        EXPECT_EQ(unseeded.value(), replay.value());
        other.value();
        const Vec3 p = unseeded.insideUnitSphere();
        EXPECT_EQ(p, replay.insideUnitSphere());
        other.insideUnitSphere();
    }
    EXPECT_TRUE(differsFromOther);

    // By now replay has made many draws, so matching a fresh generator shows that reseeding
    // discards the old position.
    replay.reseed(123);
    Random fresh(123);
    EXPECT_EQ(replay.seed(), 123u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(replay.range(0, 1 << 20), fresh.range(0, 1 << 20));
    }
}

TEST(RandomSeed, DrawsFollowTheStandardizedGeneratorStream) {
    // The standard fixes the 10000th output of a default-seeded mt19937_64. A power-of-two
    // span reduces one output to its top bits, so this pins both the generator and the
    // reduction: a change to either would break every recorded session.
    Random random(5489u);
    // With a span of 2 the rejection threshold is 0, so each call takes exactly one output and the
    // next draw is the 10000th.
    for (int i = 0; i < 9999; ++i) {
        random.range(0, 2);
    }
    constexpr std::uint64_t kTenThousandth = 9981545732273789042ull;
    // The draw keeps the upper 32 bits of the output, and a span of 2^30 drops two more, giving a
    // total shift of 34.
    EXPECT_EQ(random.range(0, 1 << 30), static_cast<std::int32_t>(kTenThousandth >> 34));
}

TEST(RandomUnitSphere, PointsFillTheBallUniformly) {
    Random random(11);
    constexpr int kDraws = 80000;
    int insideHalfRadius = 0;
    std::array<int, 8> octants{};
    Vec3 sum;
    for (int i = 0; i < kDraws; ++i) {
        const Vec3 p = random.insideUnitSphere();
        ASSERT_LE(p.length(), 1.0f);
        insideHalfRadius += p.length() <= 0.5f ? 1 : 0;
        // Each negative coordinate sets one bit, giving an index from 0 to 7: negative x and z
        // with positive y gives 1 + 4 = 5.
        const auto octant =
            static_cast<std::size_t>((p.x < 0 ? 1 : 0) | (p.y < 0 ? 2 : 0) | (p.z < 0 ? 4 : 0));
        ++octants[octant];
        sum += p;
    }
    // A uniform ball has 1/8 of its volume within half the radius; a generator that picks a
    // uniform radius instead would put half the points there.
    EXPECT_NEAR(static_cast<double>(insideHalfRadius) / kDraws, 0.125, 0.006);
    for (int count : octants) {
        EXPECT_NEAR(static_cast<double>(count) / kDraws, 0.125, 0.006);
    }
    // This is the distance of the average point from the centre, which would grow if the points
    // leaned to one side.
    EXPECT_NEAR(static_cast<double>(sum.length()) / kDraws, 0.0, 0.01);
}

}  // namespace
}  // namespace engine
