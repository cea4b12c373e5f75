#include "platform/math/vec3.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Vec3, MoveTowardsStepsAlongTheLineAndLandsExactlyOnTheTarget) {
    const Vec3 from{1, 2, 3};
    const Vec3 to{1, 2, 13};
    const struct {
        float step;
        Vec3 expected;
    } cases[] = {
        {4.0f, {1, 2, 7}},    // part of the way
        {10.0f, to},          // exactly the distance
        {25.0f, to},          // more than the distance: no overshoot
        {0.0f, from},         // no step
        {-3.0f, from},        // a negative step does not back away
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(Vec3::moveTowards(from, to, c.step), c.expected);
    }
    EXPECT_EQ(Vec3::moveTowards(to, to, 0.0f), to) << "already there";
}

TEST(Vec3, LerpRunsFromTheFirstPointAtZeroToTheSecondAtOne) {
    const Vec3 a{0, 4, -2};
    const Vec3 b{6, 4, 2};
    EXPECT_EQ(Vec3::lerp(a, b, 0.0f), a);
    EXPECT_EQ(Vec3::lerp(a, b, 1.0f), b);
    EXPECT_EQ(Vec3::lerp(a, b, 0.5f), (Vec3{3, 4, 0}));
}

}  // namespace
}  // namespace engine
