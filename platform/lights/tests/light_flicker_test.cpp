/*
 * Tests the flicker in two ways: first its pure factor function over ten seconds of frame times,
 * then the component at work on a light in a test engine. The first part covers range,
 * repeatability, difference between seeds and nonsense input; the second covers scaling from the
 * starting intensity and the missing light.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/lights/light_components.h"
#include "platform/lights/light_flicker.h"
#include "platform/lights/point_light_source.h"
#include "platform/testing/test_engine.h"

namespace engine {
namespace {

TEST(LightFlicker, TheFactorWandersWithinItsDepthAndDiffersFromLampToLamp) {
    struct Case {
        float depth;
        float lowest;
    };
    // Depth is clamped to 0 to 1, so -2 gives a constant factor of 1 and 7 behaves like 1, with 0
    // as the lowest factor.
    for (const Case c : {Case{0.3f, 0.7f}, Case{1.0f, 0.0f}, Case{-2.0f, 1.0f}, Case{7.0f, 0.0f}}) {
        float low = 1.0f;
        float high = 0.0f;
        int differing = 0;
        for (int frame = 0; frame < 600; ++frame) {
            const double seconds = frame / 60.0;
            const float factor = LightFlicker::factorAt(seconds, c.depth, 6.0f, 11u);
            low = std::min(low, factor);
            high = std::max(high, factor);
            differing += factor != LightFlicker::factorAt(seconds, c.depth, 6.0f, 12u) ? 1 : 0;
            EXPECT_EQ(factor, LightFlicker::factorAt(seconds, c.depth, 6.0f, 11u));
        }
        EXPECT_GE(low, c.lowest) << c.depth;
        EXPECT_LE(high, 1.0f) << c.depth;
        // At depth 0 both seeds give 1 in every frame, so there is no spread or difference to look
        // for.
        if (c.lowest < 1.0f) {
            EXPECT_GT(high - low, 0.1f * (1.0f - c.lowest)) << "it visibly flickers";
            EXPECT_GT(differing, 500) << "two lamps do not flicker in step";
        }
    }
    // Nonsense times and speeds hold the light steady instead of making it NaN.
    EXPECT_EQ(LightFlicker::factorAt(1e301, 0.5f, 6.0f, 1u), 1.0f);
    // NaN fails every comparison, so the range check in factorAt is written to return 1 when the
    // comparison does not hold.
    EXPECT_EQ(LightFlicker::factorAt(std::nan(""), 0.5f, 6.0f, 1u), 1.0f);
    // Speeds of 0 and below both give a rate of 0, so the noise is read at position 0 whatever the
    // time.
    const float still = LightFlicker::factorAt(3.0, 0.5f, 0.0f, 1u);
    EXPECT_EQ(still, LightFlicker::factorAt(9.0, 0.5f, -4.0f, 1u));
}

TEST(LightFlicker, ItScalesTheLightsStartingIntensityFrameByFrame) {
    TestEngine test;
    registerLightComponents(test->components());
    ObjectRef lamp = test.createObject("Lamp", {2, 2.6f, 5});
    Ref<PointLightSource> light = test.add<PointLightSource>(lamp);
    light->intensity = 2.0f;
    Ref<LightFlicker> flicker = test.add<LightFlicker>(lamp);
    flicker->depth = 0.4f;
    float low = 2.0f;
    float high = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        test.runFrames(1);
        low = std::min(low, light->intensity);
        high = std::max(high, light->intensity);
    }
    // The lowest factor is 1 - 0.4, so the intensity may fall to 1.2; the small slack allows for
    // float rounding.
    EXPECT_GE(low, 2.0f * 0.6f - 1e-5f);
    EXPECT_LE(high, 2.0f);
    EXPECT_GT(high - low, 0.05f);

    ObjectRef bare = test.createObject("Bare");
    test.add<LightFlicker>(bare);
    test.runFrames(1);
    EXPECT_GE(test.errorCount("Bare"), 1u) << "a flicker without a light is reported";
}

}  // namespace
}  // namespace engine
