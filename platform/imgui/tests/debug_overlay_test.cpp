#include "platform/imgui/debug_overlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/imgui/overlay_lines.h"
#include "platform/input/input_service.h"
#include "platform/navigation/scene/navigation_service.h"
#include "platform/physics/scene/collision_volume.h"
#include "platform/physics/scene/physics_components.h"
#include "platform/physics/scene/physics_service.h"
#include "platform/render/camera.h"
#include "platform/testing/test_engine.h"

namespace engine {
namespace {

/// A headless engine with physics, navigation, the debug list and the overlay, whose lines
/// land in `drawn`; a floor, a trigger box and a camera at the origin looking along +z.
struct OverlayScene : testing::Test {
    TestEngine test{{.inputServices = true}};
    DebugDrawList* list = nullptr;
    DebugOverlay* overlay = nullptr;
    std::vector<LineSegment> drawn;

    OverlayScene() {
        addPhysicsService(test.engine());
        addNavigationService(test.engine());
        registerPhysicsComponents(test->components());
        list = &test->addService(std::make_unique<DebugDrawList>());
        overlay = &test->addService(std::make_unique<DebugOverlay>(
            test.engine(), *list, [this](const auto& lines) { drawn = lines; }));
        const auto floor = test.add<BoxVolume>(test.createObject("Floor", {0, -0.1f, 0}));
        floor->size = {20, 0.2f, 20};
        const ObjectRef zone = test.createObject("Zone", {1, 2, 3});
        zone->setLocalScale(Vec3{2, 1, 1});
        const auto trigger = test.add<BoxVolume>(zone);
        trigger->trigger = true;
        trigger->size = {1, 2, 2};
        test.add<Camera>(test.createObject("Eye"));
        test.runFrames(1);
    }

    void pressF3() {
        test->service<InputService>().queue(KeyDownEvent{Key::F3});
        test.runFrames(1);
        test->service<InputService>().queue(KeyUpEvent{Key::F3});
        test.runFrames(1);
    }
};

TEST_F(OverlayScene, F3ShowsAndHidesItAndOnlyAShownOverlayDrawsLines) {
    overlay->onRender();
    EXPECT_TRUE(drawn.empty());
    pressF3();
    ASSERT_TRUE(list->shown());
    overlay->onRender();
    EXPECT_FALSE(drawn.empty());
    pressF3();
    EXPECT_FALSE(list->shown());
}

TEST_F(OverlayScene, LinesShowAddedLinesTriggerBoxesAndTheNavigationSurface) {
    list->setShown(true);
    list->line({0, 0, 0}, {0, 5, 0}, Color::white());
    const std::vector<LineSegment> lines = overlayLinesOf(test.engine(), *list);
    ASSERT_GT(lines.size(), 13u);
    EXPECT_EQ(lines[0].end, (Vec3{0, 5, 0}));

    // The trigger: 12 edges of the box 2 x 2 x 2 (its size scaled by the object) about
    // (1, 2, 3); the solid floor gets none.
    Vec3 low{1e9f, 1e9f, 1e9f};
    Vec3 high{-1e9f, -1e9f, -1e9f};
    for (std::size_t i = 1; i <= 12; ++i) {
        for (const Vec3 p : {lines[i].start, lines[i].end}) {
            low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
        }
        EXPECT_NEAR((lines[i].end - lines[i].start).length(), 2.0f, 1e-4f);
    }
    EXPECT_EQ(low, (Vec3{0, 1, 2}));
    EXPECT_EQ(high, (Vec3{2, 3, 4}));

    // The rest outline the floor's walkable triangles, just above it.
    for (std::size_t i = 13; i < lines.size(); ++i) {
        EXPECT_GT(lines[i].start.y, 0.0f);
        EXPECT_LT(lines[i].start.y, 0.5f);
        EXPECT_LE(std::abs(lines[i].start.x), 10.0f);
    }
}

TEST_F(OverlayScene, TextShowsTheFrameAndLabelsWhereTheCameraSeesThem) {
    list->setShown(true);
    list->label({0, 0, 10}, "Chasing", Color::white());
    list->label({0, 0, -10}, "Behind", Color::white());
    FrameStats stats;
    stats.drawCalls = 7;
    const Vec2 screen{800, 600};
    const std::vector<ScreenShape> shapes =
        overlayShapesOf(test.engine(), *list, stats, 0.02f, screen);
    std::vector<std::string> texts;
    for (const ScreenShape& shape : shapes)
        texts.push_back(shape.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "frame 20.0 ms (50 fps)"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "draw calls 7, batches 0"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Behind"), texts.end());

    const ScreenShape& label = shapes.back();
    ASSERT_EQ(label.text, "Chasing");
    // Straight ahead: the text is centred on the screen's centre.
    EXPECT_NEAR(label.rect.center().x, 400.0f, 0.5f);
    EXPECT_NEAR(label.rect.center().y, 300.0f, 0.5f);
    EXPECT_EQ(label.align, 0.5f);
}

TEST_F(OverlayScene, TextScalesWithTheScreenAndLabelsDoNotOverlap) {
    list->setShown(true);
    // Three labels at one place, as an agent's state, radius and target would be.
    for (const char* text : {"Chasing", "radius 4.0", "Chasing"})
        list->label({0, 0, 10}, text, Color::white());
    const auto textsAt = [&](Vec2 screen) {
        std::vector<ScreenShape> texts;
        for (const ScreenShape& shape : overlayShapesOf(test.engine(), *list, {}, 0.02f, screen))
            if (shape.kind == ScreenShape::Kind::text || shape.kind == ScreenShape::Kind::fill)
                texts.push_back(shape);
        return texts;
    };
    const std::vector<ScreenShape> small = textsAt({640, 360});
    const std::vector<ScreenShape> large = textsAt({1920, 1080});
    ASSERT_EQ(small.size(), large.size());
    for (std::size_t i = 0; i < small.size(); ++i) {
        // Three times the screen: three times the size, in the same relative place.
        EXPECT_NEAR(large[i].size, small[i].size * 3.0f, 1e-3f) << large[i].text;
        EXPECT_NEAR(large[i].rect.min.x, small[i].rect.min.x * 3.0f, 0.01f) << large[i].text;
        EXPECT_NEAR(large[i].rect.max.y, small[i].rect.max.y * 3.0f, 0.01f) << large[i].text;
    }
    for (std::size_t i = 0; i < large.size(); ++i) {
        for (std::size_t j = i + 1; j < large.size(); ++j) {
            const PixelRect& a = large[i].rect;
            const PixelRect& b = large[j].rect;
            const bool overlap =
                a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
            const bool panelRow = i == 0 && j <= 4;  // the panel's own rows lie on it
            EXPECT_TRUE(panelRow || !overlap) << large[i].text << " and " << large[j].text;
        }
    }
}

}  // namespace
}  // namespace engine
