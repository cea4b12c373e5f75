/*
 * Checks how long the list keeps its contents inside a test engine, and the geometry of its shapes
 * on a bare list. The first test takes one list through hidden, shown, next frame and hidden
 * again, each stage relying on the state left by the one before. The shape tests switch a list on,
 * draw and read lines() back, relying on segments being stored in drawing order.
 */
#include "platform/debug_draw/debug_draw_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/testing/test_engine.h"

namespace engine {
namespace {

TEST(DebugDrawList, KeepsWhatIsAddedWhileShownForOneFrameOnly) {
    TestEngine test;
    EXPECT_EQ(DebugDrawList::shownIn(test.engine()), nullptr) << "no list, no overlay";
    DebugDrawList& list = test->addService(std::make_unique<DebugDrawList>());
    EXPECT_EQ(DebugDrawList::shownIn(test.engine()), nullptr) << "hidden";

    list.line({0, 0, 0}, {1, 0, 0}, Color::white());
    list.label({0, 1, 0}, "hidden", Color::white());
    EXPECT_TRUE(list.lines().empty());
    EXPECT_TRUE(list.labels().empty());

    list.setShown(true);
    ASSERT_EQ(DebugDrawList::shownIn(test.engine()), &list);
    list.line({0, 0, 0}, {1, 0, 0}, Color::white());
    list.label({0, 1, 0}, "Chasing", Color::white());
    ASSERT_EQ(list.lines().size(), 1u);
    ASSERT_EQ(list.labels().size(), 1u);
    EXPECT_EQ(list.labels()[0].text, "Chasing");

    test.runFrames(1);
    EXPECT_TRUE(list.lines().empty()) << "a new frame starts empty";

    // Added again because the new frame left the list empty: without a line here, the check after
    // hiding would pass whatever setShown did.
    list.line({0, 0, 0}, {1, 0, 0}, Color::white());
    list.setShown(false);
    EXPECT_TRUE(list.lines().empty()) << "hiding drops what was added";
}

TEST(DebugDrawList, AConeRunsFromItsApexAtTheHalfAngleEitherSideAndClosesAlongItsArc) {
    DebugDrawList list;
    list.setShown(true);
    // 120 degrees wide, looking along +x (the height of `forward` does not tilt it), 10 long.
    list.cone({2, 1, 3}, {1, 5, 0}, 60.0f, 10.0f, Color::white());
    const auto& lines = list.lines();
    // Twelve arc segments and two edges make 14 lines; the first leaves the apex and the last
    // returns to it.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(DebugDrawList::kArcSegments + 2));

    const Vec3 apex{2, 1, 3};
    const auto expectNear = [](Vec3 a, Vec3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    };
    // Edges at 60 degrees from +x: (cos 60, 0, -+sin 60) * 10.
    const float along = 5.0f;
    // The sine of 60 degrees is half the root of 3, so this is about 8.66.
    const float across = 10.0f * std::sqrt(3.0f) / 2.0f;
    expectNear(lines.front().from, apex);
    expectNear(lines.back().to, apex);
    const Vec3 first = lines.front().to - apex;
    const Vec3 last = lines.back().from - apex;
    EXPECT_NEAR(first.x, along, 1e-4f);
    EXPECT_NEAR(last.x, along, 1e-4f);
    // Which side is drawn first is left open; the next check only asks that the two edges lie on
    // opposite sides.
    EXPECT_NEAR(std::abs(first.z), across, 1e-4f);
    EXPECT_NEAR(first.z, -last.z, 1e-4f);
    // The middle of the arc lies straight ahead, the cone's length away.
    expectNear(lines[DebugDrawList::kArcSegments / 2].to, apex + Vec3{10, 0, 0});
    for (std::size_t i = 1; i + 1 < lines.size(); ++i)
        expectNear(lines[i].from, lines[i - 1].to);

    // No engine polls input here, so the list is emptied by hand; otherwise the first cone's lines
    // would still be in it at the check below.
    list.onPollInput();
    list.cone(apex, {0, 1, 0}, 60.0f, 10.0f, Color::white());
    EXPECT_TRUE(list.lines().empty()) << "straight up has no direction about up";
}

TEST(DebugDrawList, ASphereIsThreeClosedCirclesOfItsRadiusOneInEachAxisPlane) {
    DebugDrawList list;
    list.setShown(true);
    const Vec3 centre{1, 2, 3};
    list.sphere(centre, 4.0f, Color::white());
    const auto& lines = list.lines();
    constexpr int kSegments = DebugDrawList::kCircleSegments;
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(3 * kSegments));
    for (int circle = 0; circle < 3; ++circle) {
        SCOPED_TRACE(circle);
        Vec3 spread;  // how far the circle reaches along each axis
        for (int i = 0; i < kSegments; ++i) {
            // The circles lie one after another, 32 lines each, so circle 2 starts at index 64.
            const DebugLine& line = lines[static_cast<std::size_t>(circle * kSegments + i)];
            EXPECT_NEAR(Vec3::distance(line.from, centre), 4.0f, 1e-4f);
            EXPECT_NEAR(Vec3::distance(line.to, centre), 4.0f, 1e-4f);
            // Neighbours must match exactly, since one computed point is stored as the end of one
            // line and the start of the next. The closing point is computed anew from a full turn,
            // hence the tolerance further down.
            if (i > 0) {
                EXPECT_EQ(line.from, lines[static_cast<std::size_t>(circle * kSegments + i - 1)].to);
            }
            const Vec3 offset = line.to - centre;
            spread = {std::max(spread.x, std::abs(offset.x)), std::max(spread.y, std::abs(offset.y)),
                      std::max(spread.z, std::abs(offset.z))};
        }
        const DebugLine& first = lines[static_cast<std::size_t>(circle * kSegments)];
        const DebugLine& last = lines[static_cast<std::size_t>(circle * kSegments + kSegments - 1)];
        EXPECT_NEAR(Vec3::distance(first.from, last.to), 0.0f, 1e-4f) << "closed";
        // Each comparison counts as 0 or 1. A circle tilted out of the axis planes would reach
        // along all three axes and give 0.
        const int flat = (spread.x < 1e-3f) + (spread.y < 1e-3f) + (spread.z < 1e-3f);
        EXPECT_EQ(flat, 1) << "lies in one axis plane";
        if (circle == 0) {
            EXPECT_LT(spread.y, 1e-3f) << "the first is the horizontal circle";
        }
    }
}

}  // namespace
}  // namespace engine
