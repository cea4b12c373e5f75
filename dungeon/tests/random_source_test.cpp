/*
 * Checks the random numbers behind seeded layouts at two levels: the raw 64-bit generator against
 * the standard library's, and the bounded draws built for callers. Ranges are half-open, inverted
 * bounds are swapped, and equal bounds return that bound. Fixed seeds make the drawing tests
 * repeatable.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <set>

#include "dungeon/mersenne_twister.h"
#include "dungeon/standard_random_source.h"

namespace dungeon {
namespace {

constexpr std::int32_t kLowestBound = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kHighestBound = std::numeric_limits<std::int32_t>::max();

// The standard generator keeps 312 words of state, so 2000 draws renew it six times after the
// first fill. The assertion ends the test at the first mismatch.
TEST(MersenneTwister64, GivesTheStandardSequenceOfItsSeed) {
    // Seeded layouts stay the same only while the numbers do: several renewals of the table.
    for (const std::uint64_t seed : {0ULL, 1ULL, 7ULL, 20240601ULL, ~0ULL}) {
        MersenneTwister64 ours(seed);
        std::mt19937_64 standard(seed);
        for (int i = 0; i < 2000; ++i) {
            ASSERT_EQ(ours(), standard()) << "seed " << seed << ", draw " << i;
        }
    }
}

// Bounds 5 and 3 must act as [3, 5), giving 3 or 4. Across the full 32-bit span the upper limit
// itself stays excluded, and neighbouring bounds leave a single possible value.
TEST(StandardRandomSource, DrawsStayInTheHalfOpenRangeAndInvertedBoundsSwap) {
    struct Case {
        std::int32_t min, max;   // as passed
        std::int64_t low, high;  // expected [low, high)
    };
    const Case cases[] = {
        {0, 2, 0, 2},
        {-3, 4, -3, 4},
        {5, 3, 3, 5},
        {kLowestBound, kHighestBound, kLowestBound, kHighestBound},
        {kHighestBound, kLowestBound, kLowestBound, kHighestBound},
        {kHighestBound - 1, kHighestBound, kHighestBound - 1, kHighestBound},
        {kLowestBound + 1, kLowestBound, kLowestBound, kLowestBound + 1},
    };
    StandardRandomSource random(7);
    for (const Case& c : cases) {
        for (int i = 0; i < 200; ++i) {
            const std::int32_t value = random.range(c.min, c.max);
            EXPECT_GE(value, c.low) << c.min << ", " << c.max;
            EXPECT_LT(value, c.high) << c.min << ", " << c.max;
        }
    }
}

TEST(StandardRandomSource, EqualBoundsYieldTheBoundAndBothSidesOfASmallRangeOccur) {
    StandardRandomSource random(11);
    // A half-open range with equal bounds would be empty, so the bound itself is the defined
    // result, even at the limits.
    EXPECT_EQ(random.range(9, 9), 9);
    EXPECT_EQ(random.range(kLowestBound, kLowestBound), kLowestBound);
    EXPECT_EQ(random.range(kHighestBound, kHighestBound), kHighestBound);
    std::set<std::int32_t> seen;
    for (int i = 0; i < 100; ++i) {
        seen.insert(random.range(5, 3));
    }
    EXPECT_EQ(seen, (std::set<std::int32_t>{3, 4}));
}

TEST(StandardRandomSource, OneSeedGivesOneSequence) {
    StandardRandomSource a(42);
    StandardRandomSource b(42);
    StandardRandomSource other(43);
    EXPECT_EQ(a.seed(), 42u);
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        const std::int32_t value = a.range(0, 1000000);
        EXPECT_EQ(value, b.range(0, 1000000));
        // Once a difference is found, the short circuit stops drawing from other, while a and b
        // are still compared.
        differs = differs || value != other.range(0, 1000000);
    }
    EXPECT_TRUE(differs);
    EXPECT_NE(StandardRandomSource().seed(), StandardRandomSource().seed());
}

}  // namespace
}  // namespace dungeon
