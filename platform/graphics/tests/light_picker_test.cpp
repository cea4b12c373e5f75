/*
 * Checks how strongly a light reaches a point and which lights LightPicker gives to an object,
 * described by its bounding sphere. The point and spot helpers build lights by hand, and used
 * strips the empty slots so that a choice can be compared as a plain list of light indices,
 * strongest first. The last test compares the picker with a full search built on
 * LightPicker::relevance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "platform/graphics/light_picker.h"

namespace engine {
namespace {

FrameLight point(Vec3 position, float range, float intensity = 1.0f) {
    FrameLight light;
    light.position = position;
    light.range = range;
    light.intensity = intensity;
    light.radiance = Vec3::one() * intensity;
    return light;
}

FrameLight spot(Vec3 position, Vec3 direction, float fullAngleDegrees, float range) {
    FrameLight light = point(position, range);
    light.kind = FrameLight::Kind::spot;
    light.direction = direction.normalized();
    // The cosines are of half the full angle: 40 degrees gives 20 for the outer edge and 16 for
    // the inner, about 0.940 and 0.961. The inner cosine is the larger one because its angle is
    // smaller.
    const float half = fullAngleDegrees * 0.5f * std::numbers::pi_v<float> / 180.0f;
    light.cosOuter = std::cos(half);
    light.cosInner = std::cos(half * 0.8f);
    return light;
}

std::vector<std::uint8_t> used(const LightSlots& slots) {
    std::vector<std::uint8_t> list;
    for (const std::uint8_t slot : slots) {
        if (slot != kNoLight)
            list.push_back(slot);
    }
    return list;
}

TEST(LightFalloff, IsFullAtTheLightAndEndsSmoothlyAtItsRange) {
    EXPECT_FLOAT_EQ(lightFalloff(0, 10), 1.0f);
    EXPECT_FLOAT_EQ(lightFalloff(5, 10), 0.5625f);  // (1 - 0.25)^2
    EXPECT_FLOAT_EQ(lightFalloff(10, 10), 0.0f);
    // Beyond the range the result must be held at 0: the bare formula would rise again, to (1 -
    // 6.25)^2 = 27.6 here.
    EXPECT_FLOAT_EQ(lightFalloff(25, 10), 0.0f);
    EXPECT_LT(lightFalloff(9.9f, 10), 0.001f);  // no step at the edge
}

TEST(LightPicker, ChoosesTheLightsThatReachAnObjectStrongestFirst) {
    const std::vector<FrameLight> lights = {
        point({0, 2, 0}, 10),     // 0: above the object
        point({30, 2, 0}, 10),    // 1: too far
        point({4, 2, 0}, 10, 3),  // 2: farther but brighter
        point({-8, 0, 0}, 7.5f),  // 3: reaches the sphere's edge only
    };
    const LightPicker picker(lights);
    // Light 3 is 8 away with range 7.5. A sphere of radius 1 comes within 7 of it and is reached;
    // one of radius 0.25 comes only within 7.75 and is not.
    EXPECT_EQ(used(picker.pick({{0, 0, 0}, 1})), (std::vector<std::uint8_t>{2, 0, 3}));
    EXPECT_EQ(used(picker.pick({{0, 0, 0}, 0.25f})), (std::vector<std::uint8_t>{2, 0}));
    EXPECT_TRUE(used(picker.pick({{0, 0, 100}, 1})).empty());
    EXPECT_TRUE(used(LightPicker({}).pick({{0, 0, 0}, 1})).empty());
}

TEST(LightPicker, KeepsTheEightMostRelevantAndBreaksTiesByListOrder) {
    std::vector<FrameLight> lights;
    for (int i = 0; i < 12; ++i)  // lights 0..11, farther and farther away
        lights.push_back(point({static_cast<float>(i), 0, 0}, 50));
    lights.push_back(point({0, 0, 0}, 50));  // 12: ties with light 0
    const LightSlots slots = LightPicker(lights).pick({{0, 0, 0}, 0.1f});
    // Light 12 is last in the list yet takes the second slot, level with light 0, whose lower
    // index puts it first. Lights 7 to 11 find no slot left.
    EXPECT_EQ(used(slots), (std::vector<std::uint8_t>{0, 12, 1, 2, 3, 4, 5, 6}));
}

TEST(LightPicker, SpotLightsReachOnlyWhatTheirConeTouches) {
    const std::vector<FrameLight> lights = {spot({0, 5, 0}, {0, -1, 0}, 40, 20)};
    const LightPicker picker(lights);
    EXPECT_EQ(used(picker.pick({{0, 0, 0}, 0.5f})).size(), 1u);  // straight below
    // The sphere's centre is about 7.8 from the lamp, well inside its range of 20, but about 3.9
    // from the cone's edge. A radius of 0.5 falls short of that and the radius of 5 below does
    // not.
    EXPECT_TRUE(used(picker.pick({{6, 0, 0}, 0.5f})).empty());   // well outside the cone
    EXPECT_EQ(used(picker.pick({{6, 0, 0}, 5.0f})).size(), 1u);  // large enough to reach in
    EXPECT_TRUE(used(picker.pick({{0, 10, 0}, 0.5f})).empty());  // behind the lamp
}

// The grid only narrows the search; the choice must equal a plain look at every light.
TEST(LightPicker, GridChoosesAsALookAtEveryLightWould) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-150.0f, 150.0f);
    std::uniform_real_distribution<float> reach(2.0f, 30.0f);
    std::vector<FrameLight> lights;
    for (int i = 0; i < 200; ++i) {
        FrameLight light = point({place(random), 2, place(random)}, reach(random), reach(random));
        if (i % 5 == 0)
            light = spot(light.position, {place(random), -100, place(random)}, 60, light.range);
        lights.push_back(light);
    }
    const LightPicker picker(lights);
    for (int i = 0; i < 500; ++i) {
        const BoundingSphere object{{place(random), 0, place(random)}, reach(random) * 0.2f};
        std::vector<std::pair<float, std::uint8_t>> all;
        for (std::size_t index = 0; index < lights.size(); ++index) {
            const float score = LightPicker::relevance(lights[index], object);
            // The negated score makes an ascending sort put the strongest first, while equal
            // scores fall back to the lower index, the picker's own tie rule. With 200 lights the
            // index fits in 8 bits.
            if (score > 0.0f)
                all.emplace_back(-score, static_cast<std::uint8_t>(index));
        }
        std::sort(all.begin(), all.end());
        std::vector<std::uint8_t> expected;
        for (std::size_t k = 0; k < std::min<std::size_t>(all.size(), kMaxLightsPerObject); ++k)
            expected.push_back(all[k].second);
        ASSERT_EQ(used(picker.pick(object)), expected) << "object " << i;
    }
}

}  // namespace
}  // namespace engine
