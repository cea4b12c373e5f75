#include "platform/openal/openal_device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <vector>

namespace engine {
namespace {

// No test may reach a real sound card. OpenAL reads its driver list at its first call, which
// comes after this.
[[maybe_unused]] const bool kNullDriverOnly = ::setenv("ALSOFT_DRIVERS", "null", 1) == 0;

constexpr std::int32_t kRate = 48000;

std::shared_ptr<const AudioClip> tone(const char* name, std::int32_t channels = 1) {
    std::vector<float> samples;
    for (int frame = 0; frame < kRate; ++frame) {
        const float value = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * 440.0f *
                                            static_cast<float>(frame) / kRate);
        for (int channel = 0; channel < channels; ++channel)
            samples.push_back(value);
    }
    auto clip = AudioClip::fromSamples(name, kRate, channels, std::move(samples));
    EXPECT_TRUE(clip) << clip.error();
    return std::make_shared<const AudioClip>(std::move(clip).value());
}

/// Root mean square level of each channel over a tenth of a second of output.
struct Levels {
    float left = 0.0f;
    float right = 0.0f;
    float both() const { return std::sqrt((left * left + right * right) / 2.0f); }
};

// Renders from a loopback output: what a player would hear, in numbers.
class LoopbackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto opened = OpenAlDevice::openLoopback(kRate);
        if (!opened)
            GTEST_SKIP() << opened.error();
        device_ = std::move(opened).value();
        device_->setListener({}, Rotation::identity());
    }

    void start(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, Vec3 position,
               float gain = 1.0f) {
        VoiceStart voiceStart;
        voiceStart.voice = voice;
        voiceStart.clip = clip;
        voiceStart.position = position;
        voiceStart.gain = gain;
        voiceStart.oneShot = voice > 1;
        device_->startVoice(voiceStart);
    }

    /// The level after OpenAL's smoothing of gain and position changes has settled.
    Levels listen() {
        std::vector<float> frames(2 * kRate / 10);
        device_->render(frames);
        device_->render(frames);
        double left = 0.0;
        double right = 0.0;
        for (std::size_t i = 0; i + 1 < frames.size(); i += 2) {
            left += static_cast<double>(frames[i] * frames[i]);
            right += static_cast<double>(frames[i + 1] * frames[i + 1]);
        }
        const double count = static_cast<double>(frames.size() / 2);
        return {static_cast<float>(std::sqrt(left / count)),
                static_cast<float>(std::sqrt(right / count))};
    }

    std::unique_ptr<OpenAlDevice> device_;
};

TEST_F(LoopbackTest, MonoVoicesAreHeardFromWhereTheyStandAsTheListenerFaces) {
    struct Case {
        const char* what;
        Vec3 source;
        float listenerYaw;  ///< degrees about world up
        bool louderRight;
    };
    const Case cases[] = {
        {"to the right", {3.0f, 0.0f, 0.0f}, 0.0f, true},
        {"to the left", {-3.0f, 0.0f, 0.0f}, 0.0f, false},
        {"ahead, listener turned left", {0.0f, 0.0f, 3.0f}, -90.0f, true},
        {"to the right, listener turned round", {3.0f, 0.0f, 0.0f}, 180.0f, false},
    };
    const auto clip = tone("tone");
    VoiceId voice = 0;
    for (const Case& c : cases) {
        device_->setListener({}, Rotation::angleAxis(c.listenerYaw, Vec3::up()));
        start(++voice, clip, c.source);
        const Levels heard = listen();
        device_->stopVoice(voice, 0.0);
        ASSERT_GT(heard.both(), 0.01f) << c.what;
        EXPECT_EQ(heard.right > 2.0f * heard.left, c.louderRight) << c.what;
        EXPECT_EQ(heard.left > 2.0f * heard.right, !c.louderRight) << c.what;
    }
}

TEST_F(LoopbackTest, GainIsVoiceVolumeTimesMasterVolume) {
    const auto clip = tone("tone");
    start(1, clip, {0.0f, 0.0f, 0.5f});
    const float full = listen().both();
    ASSERT_GT(full, 0.1f);

    device_->setVoiceGain(1, 0.5f);
    device_->setMasterGain(0.5f);
    EXPECT_NEAR(listen().both() / full, 0.25f, 0.03f);
    device_->setMasterGain(0.0f);
    EXPECT_EQ(listen().both(), 0.0f);
}

TEST_F(LoopbackTest, OneShotsOverlapOnOneUploadOfTheirClip) {
    const auto clip = tone("tone");
    start(1, clip, {0.0f, 0.0f, 0.5f});
    const float one = listen().both();
    start(2, clip, {0.0f, 0.0f, 0.5f});
    start(3, clip, {0.0f, 0.0f, 0.5f});
    EXPECT_EQ(device_->uploadedClipCount(), 1u);
    EXPECT_EQ(device_->voiceCount(), 3u);
    // Voices 2 and 3 started together, so they add up in phase on top of the first.
    EXPECT_GT(listen().both(), 1.5f * one);

    for (VoiceId voice : {1u, 2u, 3u})
        device_->stopVoice(voice, 0.0);
    EXPECT_EQ(device_->voiceCount(), 0u);
    EXPECT_EQ(listen().both(), 0.0f);
}

TEST_F(LoopbackTest, AClipThatIsGoneGivesUpItsBufferAndStereoClipsPlay) {
    auto stereo = tone("stereo", 2);
    start(1, stereo, {50.0f, 0.0f, 0.0f});
    // Stereo sound is not placed: far away and to the right, both channels still sound.
    const Levels heard = listen();
    EXPECT_GT(heard.left, 0.1f);
    EXPECT_GT(heard.right, 0.1f);
    device_->stopVoice(1, 0.0);
    stereo.reset();
    start(2, tone("next"), {});
    EXPECT_EQ(device_->uploadedClipCount(), 1u);
}

TEST(OpenAlDevice, OpensTheNullOutputAndRefusesUnknownOnes) {
    // The test program runs with ALSOFT_DRIVERS=null: no sound card is touched.
    auto opened = OpenAlDevice::open("No Output");
    ASSERT_TRUE(opened) << opened.error();
    OpenAlDevice& device = *opened.value();
    EXPECT_FALSE(device.isLoopback());
    VoiceStart start;
    start.voice = 7;
    start.clip = tone("tone");
    device.startVoice(start);
    device.moveVoice(7, {1.0f, 2.0f, 3.0f});
    EXPECT_EQ(device.voiceCount(), 1u);
    device.stopVoice(7, 0.5);
    device.stopVoice(8, 0.5);  // a voice it never had
    EXPECT_EQ(device.voiceCount(), 0u);

    auto unknown = OpenAlDevice::open("no such output");
    ASSERT_FALSE(unknown);
    EXPECT_NE(unknown.error().find("no such output"), std::string::npos) << unknown.error();
    for (std::int32_t rate : {0, -44100, 1000000}) {
        auto refused = OpenAlDevice::openLoopback(rate);
        EXPECT_FALSE(refused) << rate;
    }
}

}  // namespace
}  // namespace engine
