/*
 * Checks the rotation math against its documented axes, angle ranges and fallbacks, and the batch
 * normalizer against the single one. The geometric tests compare within tolerances, since sines
 * and square roots round. The batch test compares raw bits instead, with normalized() as the
 * reference, so a change to the arithmetic of either side alone can fail it.
 */
#include "platform/math/rotation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace engine {
namespace {

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Rotation, AxisConventionsTurnForwardAsDocumented) {
    expectNear(Rotation::angleAxis(90.0f, Vec3::up()) * Vec3::forward(), Vec3::right());
    expectNear(Rotation::angleAxis(90.0f, Vec3::right()) * Vec3::forward(), {0, -1, 0});
    expectNear(Rotation::angleAxis(90.0f, Vec3::forward()) * Vec3::right(), Vec3::up());
}

// The angles themselves are not compared, because different triples can describe one orientation;
// the rebuilt rotation is compared instead.
TEST(Rotation, EulerRoundTripsWithinZeroTo360) {
    const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 90, 5}, {45, 270, 180}, {300, 1, 359}};
    for (Vec3 euler : cases) {
        const Vec3 back = Rotation::fromEuler(euler).toEuler();
        const Rotation again = Rotation::fromEuler(back);
        EXPECT_LT(Rotation::angleBetween(again, Rotation::fromEuler(euler)),
                  0.1f);  // acos near 1 limits float precision
        for (float angle : {back.x, back.y, back.z}) {
            EXPECT_GE(angle, 0.0f);
            EXPECT_LT(angle, 360.0f);
        }
    }
    // Away from a pitch of 90 or -90 the angles can be checked directly: -90 must come back
    // wrapped to 270.
    expectNear(Rotation::fromEuler({0, -90, 0}).toEuler(), {0, 270, 0}, 1e-3f);
}

TEST(Rotation, LookAlongPointsForwardAndKeepsUp) {
    const Vec3 directions[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {-3, 0.5f, 2}};
    for (Vec3 d : directions) {
        const Rotation r = Rotation::lookAlong(d);
        expectNear(r.forward(), d.normalized());
        EXPECT_NEAR(r.right().y, 0.0f, 1e-4f);  // no roll: right stays horizontal
        EXPECT_GT(r.up().y, 0.0f);
    }
    EXPECT_EQ(Rotation::lookAlong(Vec3::zero()), Rotation::identity());
    // Here direction and default up are parallel, so this reaches the fallback hint.
    expectNear(Rotation::lookAlong({0, 5, 0}).forward(), Vec3::up());
}

TEST(Rotation, SlerpEndsAndMiddle) {
    const Rotation a = Rotation::identity();
    const Rotation b = Rotation::angleAxis(90.0f, Vec3::up());
    EXPECT_LT(Rotation::angleBetween(Rotation::slerp(a, b, 0.0f), a), 0.01f);
    EXPECT_LT(Rotation::angleBetween(Rotation::slerp(a, b, 1.0f), b), 0.01f);
    EXPECT_NEAR(Rotation::angleBetween(Rotation::slerp(a, b, 0.5f), a), 45.0f, 0.01f);
}

// Bits are compared because == would call equal NaNs different and would let -0 pass for +0.
bool sameBits(Rotation a, Rotation b) {
    return std::memcmp(&a, &b, sizeof(Rotation)) == 0;
}

TEST(Rotation, ABatchNormalizesOnceOrTwiceBitForBitInEveryLane) {
    // Random rotations, and in among them the cases that take other paths: zero and near-zero
    // lengths (the identity), a unit length, huge and tiny components, infinities and
    // not-a-numbers. Batches of every size leave every kind of partial four.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> component(-3.0f, 3.0f);
    std::vector<Rotation> cases;
    for (int i = 0; i < 400; ++i)
        cases.push_back(
            {component(random), component(random), component(random), component(random)});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The squares of 3e18 and its companions sum to about 1.5e37, still within a float's range,
    // while 1e-13 and the 1e-20 entry fall below the 1e-12 limit.
    const Rotation special[] = {{0, 0, 0, 0},
                                {1e-13f, 0, 0, 0},
                                {0, 0, 0, 1},
                                {1e-20f, 2e-20f, 0, 0},
                                {3e18f, -1e18f, 2e18f, 1e18f},
                                {inf, 0, 0, 1},
                                {nan, 0, 0, 1},
                                {0.5f, 0.5f, 0.5f, 0.5f},
                                {-0.0f, 0, -0.0f, 0}};
    // Inserting in ascending order leaves earlier entries where they are, so the nine special
    // cases end up at 0, 37, 74 and on to 296.
    for (std::size_t at = 0; at < std::size(special); ++at)
        cases.insert(cases.begin() + static_cast<std::ptrdiff_t>(at * 37), special[at]);
    std::bernoulli_distribution twice(0.6);
    std::size_t next = 0;
    // Batch sizes run from 1 to 16 and start over, 136 cases a cycle; the 409 cases take three
    // cycles and a last batch of one.
    for (std::size_t round = 0; next < cases.size(); ++round) {
        const std::size_t count =
            std::min(round % RotationBatch::kCapacity + 1, cases.size() - next);
        RotationBatch batch;
        std::vector<bool> marked;
        for (std::size_t i = 0; i < count; ++i) {
            // Every third round marks all its rotations, so its full fours take the path for four
            // marks; the other rounds mix marked and unmarked lanes.
            marked.push_back(round % 3 == 0 || twice(random));
            batch.add(cases[next + i], marked.back());
        }
        batch.normalize();
        // Padding a partial four must not change the size.
        ASSERT_EQ(batch.size(), count);
        for (std::size_t i = 0; i < count; ++i) {
            const Rotation once = cases[next + i].normalized();
            EXPECT_TRUE(sameBits(batch[i], marked[i] ? once.normalized() : once))
                << next + i << (marked[i] ? " twice" : " once");
        }
        next += count;
    }
}

}  // namespace
}  // namespace engine
