/*
 * Checks AudioWorld and its sources directly, without an engine, against a device that records
 * each start and stop. The tests set up a source, call its play methods and advance the clock with
 * update, then compare the recorded times and gains exactly. Frame times and clip lengths are
 * chosen to be exact in binary, which is what makes those comparisons possible. Sources are
 * reached through ids, because an id can outlive the source it was given for.
 */
#include "platform/audio/audio_world.h"
#include "platform/audio/null_audio_device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace engine {
namespace {

// Clips at 1000 frames per second have lengths that doubles hold exactly.
std::shared_ptr<const AudioClip> clipOf(const char* name, double seconds) {
    // The cast cuts toward zero, so lengths should be whole milliseconds: 0.5 s gives 500 frames.
    const auto frames = static_cast<std::size_t>(seconds * 1000.0);
    // The samples are all zero, as the tests look at times and gains and not at the sound itself.
    return std::make_shared<const AudioClip>(
        AudioClip::fromSamples(name, 1000, 1, std::vector<float>(frames)).value());
}

// A world on a recording device with one source, stepped in binary-exact frame times.
class AudioWorldTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 0.125f;

    // Looks the source up afresh on each call. It must not be used after destroySource(sourceId_),
    // when find returns null.
    SoundSource& source() { return *world_.find(sourceId_); }
    void run(float seconds) {
        // Runs whole frames until at least the given time has passed: 0.375 s is three updates,
        // and 0.3 s would be three as well.
        for (float t = 0.0f; t < seconds; t += kFrame) {
            world_.update(kFrame);
        }
    }

    // The order of these members matters: world_ refers to device_ and stops its voices there when
    // destroyed, so the device must be built first and go last. sourceId_ in turn needs world_.
    NullAudioDevice device_;
    AudioWorld world_{device_};
    SoundSourceId sourceId_ = world_.createSource("Zombie");
    std::shared_ptr<const AudioClip> bark_ = clipOf("hey.wav", 0.5);
    std::shared_ptr<const AudioClip> cry_ = clipOf("cry.wav", 2.0);
};

TEST_F(AudioWorldTest, PlayRecordsTheStartAndEndsAtTheClipsEnd) {
    source().setClip(bark_);
    source().setVolume(0.8f);
    run(0.25f);
    source().play();
    ASSERT_EQ(device_.starts().size(), 1u);
    const NullAudioDevice::Start& start = device_.starts()[0];
    EXPECT_EQ(start.sourceName, "Zombie");
    EXPECT_EQ(start.source, sourceId_);
    EXPECT_EQ(start.clipName, "hey.wav");
    EXPECT_EQ(start.time, 0.25);
    EXPECT_EQ(start.gain, 0.8f);
    EXPECT_FALSE(start.oneShot);
    EXPECT_TRUE(source().isPlaying());

    // The clip started at 0.25 s and ends at 0.75 s; this stops one frame short of that, at 0.625
    // s.
    run(0.375f);
    EXPECT_TRUE(source().isPlaying());
    run(0.125f);
    EXPECT_FALSE(source().isPlaying());
    ASSERT_EQ(device_.stops().size(), 1u);
    EXPECT_EQ(device_.stops()[0].voice, start.voice);
    EXPECT_EQ(device_.stops()[0].time, 0.75);

    // Playing again restarts from the beginning; playing while playing replaces the voice.
    source().play();
    run(0.125f);
    source().play();
    // The starts are at 0.25 s, 0.75 s and 0.875 s; the last one cut off the second, so a single
    // voice is left.
    EXPECT_EQ(device_.starts().size(), 3u);
    EXPECT_EQ(device_.activeVoices().size(), 1u);
}

TEST_F(AudioWorldTest, DelayedStartComesDueAtItsTimeAndLaterCallsReplaceIt) {
    source().setClip(bark_);
    run(0.5f);
    source().playAfter(1.0f);
    EXPECT_TRUE(source().hasPendingStart());
    EXPECT_FALSE(source().isPlaying());
    // Brings the clock to 1.375 s, one frame before the start is due at 0.5 + 1.0 = 1.5 s.
    run(0.875f);
    EXPECT_TRUE(device_.starts().empty());
    run(0.125f);
    ASSERT_EQ(device_.starts().size(), 1u);
    EXPECT_EQ(device_.starts()[0].time, 1.5);
    EXPECT_FALSE(source().hasPendingStart());

    // Called again every frame, the start keeps moving out: it comes 1 s after the last call.
    for (int frame = 0; frame < 16; ++frame) {
        // Swapping the clip while a start is pending shows which one is used: the last pass has
        // frame 15, an odd number, and so leaves cry_.
        source().setClip(frame % 2 == 0 ? bark_ : cry_);
        source().playAfter(1.0f);
        run(kFrame);
    }
    EXPECT_EQ(device_.starts().size(), 1u);
    // The loop ended at 3.5 s and the last call was made at 3.375 s, so the start at 4.375 s falls
    // inside this second.
    run(1.0f);
    ASSERT_EQ(device_.starts().size(), 2u);
    EXPECT_EQ(device_.starts()[1].time, 1.5 + 15 * 0.125 + 1.0);  // last call: 15 frames after 1.5
    EXPECT_EQ(device_.starts()[1].clipName, "cry.wav");           // the clip set when it came due

    // A start between two updates is placed exactly, not at the frame edge.
    source().playAfter(0.0625f);
    run(kFrame);
    // The clock went from 4.5 s to 4.625 s, and the start lies halfway between, at 4.5625 s.
    EXPECT_EQ(device_.starts().back().time, world_.time() - 0.0625);
    source().playAfter(0.5f);
    // Stopping also cancels a pending start, so the count stays at three.
    source().stop();
    run(1.0f);
    EXPECT_EQ(device_.starts().size(), 3u);
}

TEST_F(AudioWorldTest, OneShotsOverlapEachOtherAndTheSourcesOwnClip) {
    source().setClip(cry_);
    source().setVolume(0.5f);
    source().play();
    source().playOverlapping(bark_, 0.4f);
    run(0.25f);
    source().playOverlapping(bark_);
    source().playOverlapping(cry_, 3.0f);
    source().playOverlapping(bark_, -1.0f);
    // The shot with the negative scale plays at gain 0 but still counts as a voice.
    EXPECT_EQ(device_.activeVoices().size(), 5u);
    EXPECT_EQ(source().playingOneShotCount(), 4u);

    ASSERT_EQ(device_.starts().size(), 5u);
    // A one-shot's gain is the source's volume times its own scale: 0.5 * 0.4 = 0.2 and 0.5 * 3 =
    // 1.5. Scales above 1 are kept, while negative ones become 0.
    const float gains[] = {0.5f, 0.2f, 0.5f, 1.5f, 0.0f};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(device_.starts()[i].gain, gains[i]) << i;
        EXPECT_EQ(device_.starts()[i].oneShot, i > 0) << i;
    }

    // Stopping the source's own clip leaves the one-shots playing; volume reaches them all.
    source().stop();
    EXPECT_FALSE(source().isPlaying());
    EXPECT_EQ(source().playingOneShotCount(), 4u);
    source().setVolume(1.0f);
    // The voice keeps its own scale of 3, so the new volume of 1 gives 1 * 3.
    EXPECT_EQ(device_.activeVoices().at(device_.starts()[3].voice), 3.0f);

    run(0.25f);  // the first bark (0.5 s, from 0) is over
    EXPECT_EQ(source().playingOneShotCount(), 3u);
    // The clock reaches 2.5 s, past the end of the longest one-shot, cry_, which ran from 0.25 s
    // to 2.25 s.
    run(2.0f);
    EXPECT_EQ(source().playingOneShotCount(), 0u);
    EXPECT_TRUE(device_.activeVoices().empty());
}

TEST_F(AudioWorldTest, SwitchedOffSourceNeitherStartsNorContinues) {
    source().setClip(cry_);
    source().play();
    source().playOverlapping(cry_);
    source().playAfter(0.5f);
    source().setEnabled(false);
    EXPECT_TRUE(device_.activeVoices().empty());
    // Both the source's own clip and the one-shot are stopped, and the pending start is dropped
    // with them.
    EXPECT_EQ(device_.stops().size(), 2u);
    EXPECT_FALSE(source().hasPendingStart());

    source().play();
    source().playAfter(0.25f);
    source().playOverlapping(bark_, 20.0f * 0.016f);
    // Long enough for the 0.25 s delay to pass, had the call been kept.
    run(1.0f);
    EXPECT_EQ(device_.starts().size(), 2u);

    source().setEnabled(true);
    run(1.0f);
    EXPECT_EQ(device_.starts().size(), 2u);  // nothing resumes
    source().play();
    EXPECT_EQ(device_.starts().size(), 3u);
}

TEST_F(AudioWorldTest, LoopingClipPlaysOnUntilStopped) {
    source().setClip(bark_);
    source().setLoop(true);
    source().play();
    // Ten times the length of the clip, without a stop being recorded at any of the turns.
    run(5.0f);
    EXPECT_TRUE(source().isPlaying());
    EXPECT_TRUE(device_.stops().empty());
    source().stop();
    EXPECT_EQ(device_.stops().size(), 1u);
}

TEST_F(AudioWorldTest, DestroyedSourcesStopAndTheirIdsFindNothing) {
    source().setClip(cry_);
    source().play();
    world_.destroySource(sourceId_);
    EXPECT_EQ(world_.find(sourceId_), nullptr);
    EXPECT_TRUE(device_.activeVoices().empty());
    const SoundSourceId reused = world_.createSource("Door");
    // The slot is used again, so the index alone cannot tell the two sources apart; the id must
    // differ in something else for the next check to hold.
    EXPECT_EQ(reused.index, sourceId_.index);
    EXPECT_EQ(world_.find(sourceId_), nullptr);  // the old id does not reach the new source
    EXPECT_EQ(world_.find(reused)->name(), "Door");
    EXPECT_EQ(world_.find(SoundSourceId{}), nullptr);
    world_.destroySource(sourceId_);  // a stale id is harmless
    EXPECT_NE(world_.find(reused), nullptr);
}

TEST_F(AudioWorldTest, NonFiniteTimesAndVolumesGiveDefinedResults) {
    const float nan = std::nanf("");
    const float infinity = std::numeric_limits<float>::infinity();
    source().setClip(cry_);
    world_.update(nan);
    world_.update(infinity);
    world_.update(-1.0f);
    // Steps that are not finite or that go backwards leave the clock untouched. A single NaN added
    // to it would spoil every later time.
    EXPECT_EQ(world_.time(), 0.0);
    source().setVolume(nan);
    EXPECT_EQ(source().volume(), 0.0f);
    source().setVolume(1.0f);
    source().playAfter(nan);  // a delay that makes no sense starts at once, as 0 does
    EXPECT_TRUE(source().isPlaying());
    // An infinite delay is treated like none, so this counts as the second start and leaves
    // nothing pending.
    source().playAfter(infinity);
    source().playOverlapping(bark_, nan);
    ASSERT_EQ(device_.starts().size(), 3u);
    EXPECT_EQ(device_.starts()[2].gain, 0.0f);
    EXPECT_FALSE(source().hasPendingStart());
}

TEST(AudioWorld, ClosingStopsEveryVoice) {
    NullAudioDevice device;
    {
        AudioWorld world(device);
        SoundSource& source = *world.find(world.createSource("Radio"));
        // At 60 s the clip cannot have ended by itself, and no update is run, so only the world's
        // destructor can stop it.
        source.playOverlapping(clipOf("song.ogg", 60.0));
        EXPECT_EQ(device.activeVoices().size(), 1u);
    }
    EXPECT_TRUE(device.activeVoices().empty());
}

}  // namespace
}  // namespace engine
