// Clips on their own: sampling tracks, and which events each step of playing passes.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/animation/clip_playback.h"
#include "platform/animation/keyframe_clip.h"

namespace engine {
namespace {

// Tests keyframe tracks and clip playback without an engine, on clips built in code rather than
// read from files. The sampling tests compare a track with values worked out by hand, and the
// stored arcs and the cursor bit for bit with the plain calculation they stand in for. The
// playback tests run ClipPlayback through lists of steps and compare the events passed, using play
// and clipWithEvents. The rest hold loopRemainder to std::fmod and check that huge steps pass a
// bounded number of events.
KeyframeTrack track(TrackProperty property, std::vector<Keyframe> keys) {
    KeyframeTrack made;
    made.property = property;
    made.keys = std::move(keys);
    return made;
}

TEST(KeyframeTrack, HoldsTheEndsAndInterpolatesBetweenKeys) {
    // Each key is a time and a value made of a vector and a rotation; a position track uses the
    // vector only.
    const KeyframeTrack moving =
        track(TrackProperty::position,
              {{1.0f, {{0, 0, 0}, {}}}, {2.0f, {{10, -4, 2}, {}}}, {4.0f, {{10, 0, 2}, {}}}});
    // Before the first key and after the last the end values hold. 1.25 is a quarter of the way
    // from 1 to 2, giving (10, -4, 2) / 4 = (2.5, -1, 0.5); 3 is halfway from 2 to 4, so y goes
    // from -4 to -2. All these numbers are exact in binary, which allows the comparison without a
    // tolerance.
    const struct {
        float time;
        Vec3 expected;
    } cases[] = {{0.0f, {0, 0, 0}},   {1.0f, {0, 0, 0}},   {1.25f, {2.5f, -1, 0.5f}},
                 {2.0f, {10, -4, 2}}, {3.0f, {10, -2, 2}}, {9.0f, {10, 0, 2}}};
    for (const auto& c : cases)
        EXPECT_EQ(moving.sample(c.time).vector, c.expected) << c.time;

    const KeyframeTrack turning =
        track(TrackProperty::rotation,
              {{0.0f, {{}, Rotation::identity()}}, {1.0f, {{}, Rotation::fromEuler({0, 90, 0})}}});
    EXPECT_NEAR(
        Rotation::angleBetween(turning.sample(0.5f).rotation, Rotation::fromEuler({0, 45, 0})),
        0.0f, 1e-3f);
}

// Compares the stored bits, which is stricter than comparing floats: 0 and -0 differ, and a NaN
// equals itself if its bits match. bit_cast compiles only while a Rotation is trivially copyable
// and as large as four 32-bit words.
bool sameBits(Rotation a, Rotation b) {
    return std::bit_cast<std::array<std::uint32_t, 4>>(a) ==
           std::bit_cast<std::array<std::uint32_t, 4>>(b);
}

TEST(KeyArc, TurnsBitForBitAsSlerpDoes) {
    // Far apart, nearly equal (mixed linearly), more than half a turn apart (the other way
    // round), and equal keys.
    const Rotation ends[][2] = {
        {Rotation::identity(), Rotation::fromEuler({0, 90, 0})},
        {Rotation::fromEuler({-20, 0, 0}), Rotation::fromEuler({-19.99f, 0.01f, 0})},
        {Rotation::fromEuler({10, 20, 30}), Rotation::fromEuler({170, -160, 100})},
        {Rotation::fromEuler({5, 0, 0}), Rotation::fromEuler({5, 0, 0})},
    };
    for (const auto& [from, to] : ends) {
        const KeyArc arc(from, to);
        for (int step = 0; step <= 64; ++step) {
            // Sixty-fourths are exact in a float, and the range includes both ends, 0 and 1.
            const float t = static_cast<float>(step) / 64.0f;
            EXPECT_TRUE(sameBits(arc.at(t), Rotation::slerp(from, to, t))) << t;
        }
    }
}

TEST(KeyframeTrack, ACursorFindsTheSameKeysAsASearchWhicheverWayTimeGoes) {
    KeyframeTrack turning = track(TrackProperty::rotation,
                                  {{0.0f, {{}, Rotation::fromEuler({-20, 0, 0})}},
                                   {0.25f, {{}, Rotation::identity()}},
                                   {0.5f, {{}, Rotation::fromEuler({20, 0, 0})}},
                                   {1.0f, {{}, Rotation::fromEuler({0, 0, 45})}}});
    // The copy must be taken before measureArcs, so that it has no stored arcs and serves as the
    // reference.
    const KeyframeTrack measuredOnTheFly = turning;
    turning.measureArcs();
    // Forward a frame at a time, round a loop, onto keys, backward, past both ends and not
    // a number.
    const float times[] = {0.0f,  0.1f, 0.2f,  0.25f, 0.3f, 0.6f,  0.99f,        0.05f, 1.0f,
                           0.75f, 0.2f, -1.0f, 7.0f,  0.5f, 0.49f, std::nanf(""), 0.3f};
    // Starts far beyond the four keys: a cursor left over from elsewhere must not lead outside the
    // list. It is then carried from one time to the next, so each lookup starts from where the
    // last one ended.
    std::uint32_t cursor = 99;
    for (const float time : times) {
        const Rotation searched = measuredOnTheFly.sample(time).rotation;
        EXPECT_TRUE(sameBits(turning.sample(time, cursor).rotation, searched)) << time;
    }
}

/// The times (clip seconds into the step) of the events each step passes.
std::vector<std::vector<std::string>> play(const KeyframeClip& clip,
                                           const std::vector<double>& steps) {
    // One playback serves all the steps, so each goes on from where the one before it stopped.
    ClipPlayback playback(clip);
    std::vector<std::vector<std::string>> seen;
    for (double step : steps) {
        std::vector<PassedEvent> passed;
        playback.advance(step, passed);
        // Added even when nothing was passed, so that the lists returned match the steps one to
        // one.
        seen.emplace_back();
        for (const PassedEvent& event : passed) {
            // std::to_string writes six decimals, so an event met a quarter second into the step
            // reads "Blow+0.250000".
            seen.back().push_back(event.event->operation + "+" +
                                  std::to_string(event.clipSecondsIntoStep));
        }
    }
    return seen;
}

KeyframeClip clipWithEvents(float length, bool loop) {
    KeyframeClip clip;
    clip.length = length;
    clip.loop = loop;
    // One event at each end and one between. The list does not go through the file reader's
    // sorting, so length must be at least 0.25 to keep it in time order.
    clip.events = {{0.0f, "Start", {}}, {0.25f, "Blow", {}}, {length, "End", {}}};
    return clip;
}

using Steps = std::vector<std::vector<std::string>>;

TEST(ClipPlayback, AClipPlayedOncePassesEachEventOnceAndStopsAtItsEnd) {
    const KeyframeClip clip = clipWithEvents(1.0f, false);
    // A step of 0 already passes the event at time 0. The steps then reach 0.25, 0.75 and 1; the
    // fourth meets the end after 0.25 of its 0.5 seconds, and the fifth finds nothing left.
    EXPECT_EQ(play(clip, {0.0, 0.25, 0.5, 0.5, 0.5}),
              (Steps{{"Start+0.000000"}, {"Blow+0.250000"}, {}, {"End+0.250000"}, {}}));
    ClipPlayback playback(clip);
    std::vector<PassedEvent> passed;
    playback.advance(3.0, passed);
    EXPECT_TRUE(playback.finished());
    EXPECT_EQ(playback.clipTime(), 1.0f);
    EXPECT_EQ(passed.size(), 3u) << "one long step passes them all, in order";
}

TEST(ClipPlayback, ALoopingClipPassesEachEventOncePerPassAlsoInOneLongStep) {
    const KeyframeClip clip = clipWithEvents(0.5f, true);
    // The end of one pass and the start of the next fall at the same moment, so End and Start come
    // as a pair, in that order. The third step runs from 0.5 to 1.625 s of play and meets such
    // pairs at 1.0 and 1.5, that is 0.5 and 1.0 into the step.
    EXPECT_EQ(play(clip, {0.25, 0.25, 1.125}),
              (Steps{{"Start+0.000000", "Blow+0.250000"},
                     {"End+0.250000", "Start+0.250000"},
                     {"Blow+0.250000", "End+0.500000", "Start+0.500000", "Blow+0.750000",
                      "End+1.000000", "Start+1.000000"}}));

    ClipPlayback playback(clip);
    std::vector<PassedEvent> passed;
    playback.advance(0.6, passed);
    EXPECT_FLOAT_EQ(playback.clipTime(), 0.1f);
    EXPECT_FALSE(playback.finished());
}

TEST(ClipPlayback, TheLoopedTimeIsTheLibrarysRemainderBitForBit) {
    std::vector<std::pair<double, float>> cases;
    const double inf = std::numeric_limits<double>::infinity();
    const float aboveOne = std::nextafter(1.0f, 2.0f);
    const float belowOne = std::nextafter(1.0f, 0.0f);
    // Includes a length too small for a normal float, one near the largest float, and the two
    // neighbours of 1.
    const float lengths[] = {1.0f,   0.8f,   1.6f,    3.0f,     1e-4f,
                             1e-40f, 7.3e6f, 3.4e38f, aboveOne, belowOne};
    for (const float length : lengths) {
        const double l = static_cast<double>(length);
        // Whole multiples and their neighbours, where a rounded quotient is one off.
        for (const double passes : {0.0, 1.0, 2.0, 3.0, 7.0, 600.0, 65537.0, 536870911.0,
                                    536870912.0, 536870913.0, 1e12, 1e300}) {
            const double at = passes * l;
            for (const double played : {at, std::nextafter(at, 0.0), std::nextafter(at, inf)})
                cases.push_back({played, length});
        }
        // Odd played times: fmod keeps the sign of -0.0 and of -1.0, and gives NaN for an infinite
        // time.
        for (const double played :
             {-0.0, 0.0, 1e-300, -1.0, inf, -inf, std::numeric_limits<double>::quiet_NaN(),
              std::numeric_limits<double>::max()})
            cases.push_back({played, length});
    }
    // Lengths that cannot be looped over must also agree with fmod: NaN for a length of 0, and the
    // played time unchanged for an infinite one.
    for (const double played : {0.0, 1.0, 5.5})
        for (const float length : {0.0f, -1.0f, std::numeric_limits<float>::infinity(),
                                   std::numeric_limits<float>::quiet_NaN()})
            cases.push_back({played, length});
    // A fixed seed, so that a failure comes up again on the next run.
    std::mt19937_64 random(11);
    for (int i = 0; i < 20000; ++i) {
        const float length = std::uniform_real_distribution<float>(0.01f, 4.0f)(random);
        const double played = std::uniform_real_distribution<double>(0.0, 1e5)(random);
        cases.push_back({played, length});
        // A whole number of passes, where the remainder is 0. The product is exact in a double, as
        // a count below 1e5 and a float's 24 bits fit well within 53.
        cases.push_back({std::floor(played) * static_cast<double>(length), length});
    }
    for (const auto& [played, length] : cases) {
        const double expected = std::fmod(played, static_cast<double>(length));
        // Compared as bits because NaN is unequal to itself and -0.0 equals 0.0 when compared as
        // numbers.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(loopRemainder(played, length)),
                  std::bit_cast<std::uint64_t>(expected))
            << played << " % " << length;
    }
}

TEST(ClipPlayback, AStalledStepPassesOnlyTheLastPassesOfATinyLoop) {
    KeyframeClip clip;
    clip.length = 1e-4f;
    clip.loop = true;
    clip.events = {{0.0f, "Tick", {}}};
    ClipPlayback playback(clip);
    std::vector<PassedEvent> passed;
    // A million seconds hold about ten billion passes of this clip, each with one Tick; reporting
    // them all would stall the step and fill the memory.
    playback.advance(1e6, passed);
    EXPECT_LE(passed.size(), static_cast<std::size_t>(ClipPlayback::kMaxPassesPerStep) + 2);
    // The limit must still let a good number of passes through, not cut a long step down to almost
    // nothing.
    EXPECT_GT(passed.size(), 100u);
}

TEST(ClipPlayback, StepsTooLongToCountThePassesOfEndInTime) {
    // Past 2^53 clip lengths a pass counter kept in a double stops moving.
    KeyframeClip clip;
    clip.length = 1.0f;
    clip.loop = true;
    clip.events = {{0.5f, "Tick", {}}};
    ClipPlayback playback(clip);
    std::vector<PassedEvent> passed;
    // The first step alone is already past 2^53 lengths. The last two add up to 2e308, more than a
    // double holds, so a plain running sum of the time played would become infinite and the clip
    // time with it.
    for (const double step : {1e17, 1e17, 1e300, 1e308, 1e308}) {
        playback.advance(step, passed);
        EXPECT_TRUE(std::isfinite(playback.clipTime())) << step;
    }
    // The limit for one step, times the five steps that share the vector.
    EXPECT_LE(passed.size(), 5 * (static_cast<std::size_t>(ClipPlayback::kMaxPassesPerStep) + 2));
}

TEST(ClipPlayback, AClipOfLengthZeroPlaysOnceEvenWhenMarkedLooping) {
    KeyframeClip clip;
    clip.loop = true;
    clip.events = {{0.0f, "Start", {}}, {0.0f, "End", {}}};
    // A loop of no length would have endless passes in any step. Both events are passed in the
    // first step, in the order listed, and the second step passes none.
    EXPECT_EQ(play(clip, {0.25, 0.25}), (Steps{{"Start+0.000000", "End+0.000000"}, {}}));
}

}  // namespace
}  // namespace engine
