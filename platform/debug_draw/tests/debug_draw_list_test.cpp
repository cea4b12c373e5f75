#include "platform/debug_draw/debug_draw_list.h"

#include <gtest/gtest.h>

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
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(DebugDrawList::kArcSegments + 2));

    const Vec3 apex{2, 1, 3};
    const auto expectNear = [](Vec3 a, Vec3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    };
    // Edges at 60 degrees from +x: (cos 60, 0, -+sin 60) * 10.
    const float along = 5.0f;
    const float across = 10.0f * std::sqrt(3.0f) / 2.0f;
    expectNear(lines.front().from, apex);
    expectNear(lines.back().to, apex);
    const Vec3 first = lines.front().to - apex;
    const Vec3 last = lines.back().from - apex;
    EXPECT_NEAR(first.x, along, 1e-4f);
    EXPECT_NEAR(last.x, along, 1e-4f);
    EXPECT_NEAR(std::abs(first.z), across, 1e-4f);
    EXPECT_NEAR(first.z, -last.z, 1e-4f);
    // The middle of the arc lies straight ahead, the cone's length away.
    expectNear(lines[DebugDrawList::kArcSegments / 2].to, apex + Vec3{10, 0, 0});
    for (std::size_t i = 1; i + 1 < lines.size(); ++i)
        expectNear(lines[i].from, lines[i - 1].to);

    list.onPollInput();
    list.cone(apex, {0, 1, 0}, 60.0f, 10.0f, Color::white());
    EXPECT_TRUE(list.lines().empty()) << "straight up has no direction about up";
}

}  // namespace
}  // namespace engine
