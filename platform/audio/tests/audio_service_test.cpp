/*
 * Runs the audio service inside a headless engine and checks what reaches the sound device. A test
 * puts emitters and cameras on scene objects, steps the engine by fixed frames, then reads back
 * the starts, stops, gains and listener pose that NullAudioDevice recorded. Control goes from an
 * emitter through the service to the device, and the device pointer kept by the fixture sees the
 * far end of that path. Audio time moves only with runFrames, so waiting for a clip to end means
 * running enough frames.
 */
#include "platform/audio/audio_service.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <utility>
#include <memory>

#include "platform/audio/null_audio_device.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/log/memory_log_sink.h"
#include "platform/render/camera.h"
#include "platform/render/render_components.h"

namespace engine {
namespace {

// Half a second is four frames of kFrame, which the tests count on when they wait for this clip to
// end.
constexpr const char* kBeep = "tests/audio/beep_half_second.wav";
// An eighth of a second is exact in binary, so sums of frames can be compared with EXPECT_EQ: ten
// frames give 1.25 and not a value close to it.
constexpr float kFrame = 0.125f;

// Plays its object's emitter when it starts, as game components do.
class PlaysOnStart : public Component {
  public:
    // The object must already carry an emitter, since the result of the lookup is used without a
    // check.
    void onStart() override { object().findComponent<SoundEmitter>()->play(); }
};

// A headless engine on the repository's assets with the audio service on a recording device.
class AudioServiceTest : public ::testing::Test {
  protected:
    AudioServiceTest() {
        EngineConfig config;
        const char* root = std::getenv("GLOOM_SOURCE_DIR");
        // Without the environment variable the assets are looked up below the working directory,
        // so the tests must then run from the source root.
        config.assetsDirectory = std::filesystem::path(root ? root : ".") / "assets";
        config.seed = 1;
        config.logToTerminal = false;
        engine_ = std::make_unique<Engine>(config);
        // The sink is attached before the service and any scene object exist, so that it also
        // receives what they log while being set up.
        engine_->log().addSink(log_, LogFeed::everyLine);
        auto device = std::make_unique<NullAudioDevice>();
        // The pointer has to be taken before the move below, which leaves the local unique_ptr
        // empty.
        device_ = device.get();
        engine_->addService(std::make_unique<AudioService>(*engine_, std::move(device)));
        registerAudioComponents(engine_->components());
        registerRenderComponents(engine_->components());
        engine_->components().add<PlaysOnStart>("PlaysOnStart");
    }

    // Each call points object_ at the new object, so a test with two emitters can reach only the
    // second one's object through it.
    Ref<SoundEmitter> emitterOn(const char* objectName, bool withClip = true) {
        object_ = engine_->createObject(objectName);
        Ref<SoundEmitter> emitter = object_->addComponent<SoundEmitter>();
        if (withClip) {
            Outcome<AssetRef<AudioClip>> clip = engine_->assets().load<AudioClip>(kBeep);
            // ASSERT_TRUE returns from a void function and cannot be used in a helper with a
            // result, so a failed load is recorded here before value() is called.
            EXPECT_TRUE(clip) << clip.error();
            emitter->clip = clip.value();
        }
        return emitter;
    }
    void runFrames(int count) {
        for (int i = 0; i < count; ++i) {
            engine_->runFrame(kFrame);
        }
    }

    std::unique_ptr<Engine> engine_;
    // Borrowed: the device was handed to the service and the service to engine_, so this is usable
    // only while engine_ keeps them.
    NullAudioDevice* device_ = nullptr;
    std::shared_ptr<MemoryLogSink> log_ = std::make_shared<MemoryLogSink>();
    ObjectRef object_;
};

TEST_F(AudioServiceTest, EmitterPlaysItsClipOnTheFramesClock) {
    Ref<SoundEmitter> emitter = emitterOn("Door");
    emitter->volume = 0.5f;
    runFrames(2);  // audio time 0.25 s
    emitter->playAfter(1.0f);
    EXPECT_TRUE(emitter->hasPendingStart());
    // Eight frames take the clock from 0.25 s to 1.25 s, exactly when the delayed start is due.
    runFrames(8);
    ASSERT_EQ(device_->starts().size(), 1u);
    const NullAudioDevice::Start& start = device_->starts()[0];
    EXPECT_EQ(start.sourceName, "Door");
    EXPECT_EQ(start.clipName, kBeep);
    EXPECT_EQ(start.time, 1.25);
    EXPECT_EQ(start.gain, 0.5f);
    EXPECT_TRUE(emitter->isPlaying());
    runFrames(4);  // the half-second clip is over
    EXPECT_FALSE(emitter->isPlaying());
    EXPECT_EQ(device_->stops().back().time, 1.75);
}

TEST_F(AudioServiceTest, SwitchingTheEmitterOrItsObjectOffSilencesIt) {
    Ref<SoundEmitter> emitter = emitterOn("Zombie");
    runFrames(1);
    emitter->play();
    emitter->playOverlapping(emitter->clip, 0.32f);
    EXPECT_EQ(device_->activeVoices().size(), 2u);
    emitter->setEnabled(false);
    EXPECT_TRUE(device_->activeVoices().empty());
    // Calls on a disabled emitter are dropped: the count of starts stays at the two made before
    // the switch.
    emitter->play();
    emitter->playOverlapping(emitter->clip);
    EXPECT_EQ(device_->starts().size(), 2u);

    emitter->setEnabled(true);
    emitter->play();
    EXPECT_EQ(device_->activeVoices().size(), 1u);
    object_->setActive(false);
    EXPECT_TRUE(device_->activeVoices().empty());
    emitter->playAfter(0.25f);
    // Four frames last 0.5 s, twice the delay, so a start kept for later would have shown up by
    // now.
    runFrames(4);
    EXPECT_EQ(device_->starts().size(), 3u);
}

TEST_F(AudioServiceTest, DestroyedObjectsStopTheirSounds) {
    Ref<SoundEmitter> emitter = emitterOn("Radio");
    emitter->loop = true;
    // Set before the first frame runs, because the emitter acts on it when it starts.
    emitter->playOnStart = true;
    runFrames(1);
    EXPECT_TRUE(emitter->isPlaying());
    engine_->destroy(object_);
    // The looping clip would not end by itself, so the single stop recorded after this frame comes
    // from the destruction.
    runFrames(1);
    EXPECT_TRUE(device_->activeVoices().empty());
    EXPECT_EQ(device_->stops().size(), 1u);
}

TEST_F(AudioServiceTest, PlayingWithoutAClipIsAReportedSceneError) {
    emitterOn("Guard", false);
    object_->addComponent<PlaysOnStart>();
    runFrames(2);
    EXPECT_TRUE(device_->starts().empty());
    // One message after two frames: the error comes from the one call in onStart and is not
    // repeated each frame.
    EXPECT_EQ(log_->count(LogLevel::error, "no audio clip is assigned"), 1u);
    EXPECT_TRUE(log_->contains("Guard"));
}

TEST_F(AudioServiceTest, TheListenerIsTheMainCameraAndStaysPutWithoutOne) {
    ObjectRef low = engine_->createObject("Overview");
    low->addComponent<Camera>()->drawOrder = 0;
    low->setPosition({0.0f, 20.0f, 0.0f});
    ObjectRef head = engine_->createObject("Head");
    // The higher drawOrder decides which camera is heard from, so Head wins over Overview although
    // it was created later.
    head->addComponent<Camera>()->drawOrder = 1;
    head->setPosition({3.0f, 1.6f, -2.0f});
    head->setRotation(Rotation::angleAxis(90.0f, Vec3::up()));
    runFrames(1);
    EXPECT_EQ(device_->listenerPosition(), (Vec3{3.0f, 1.6f, -2.0f}));
    // A quarter turn about the up axis takes forward onto +x; the tolerance absorbs the rounding
    // of the rotation.
    EXPECT_NEAR(device_->listenerOrientation().forward().x, 1.0f, 1e-5f);

    engine_->destroy(head);  // at the end of the frame
    // Head still exists during the first of these frames; the second places the listener from the
    // camera that is left.
    runFrames(2);
    EXPECT_EQ(device_->listenerPosition(), (Vec3{0.0f, 20.0f, 0.0f}));
    engine_->destroy(low);
    runFrames(2);
    EXPECT_EQ(device_->listenerPosition(), (Vec3{0.0f, 20.0f, 0.0f}));
}

TEST_F(AudioServiceTest, MasterVolumeIsClampedAndReachesTheDevice) {
    auto& audio = engine_->service<AudioService>();
    // Only the first entry needs to name std::pair, which fixes the element type for the other
    // braces. NaN has its own case because it compares false with both limits and would slip
    // through a plain clamp.
    for (const auto& [asked, kept] : {std::pair{0.25f, 0.25f}, {1.5f, 1.0f}, {-1.0f, 0.0f},
                                      {std::nanf(""), 0.0f}}) {
        audio.setMasterVolume(asked);
        EXPECT_EQ(audio.masterVolume(), kept) << asked;
        EXPECT_EQ(device_->masterGain(), kept) << asked;
    }
}

TEST_F(AudioServiceTest, APauseHoldsTheSoundsAndItsEndLetsThemGoOn) {
    Ref<SoundEmitter> emitter = emitterOn("Door");
    runFrames(1);
    emitter->play();
    engine_->setPaused(true);
    runFrames(20);  // far longer than the half-second clip
    EXPECT_TRUE(device_->paused());
    EXPECT_TRUE(emitter->isPlaying()) << "no audio time passes while paused";
    engine_->setPaused(false);
    runFrames(1);
    EXPECT_FALSE(device_->paused());
    // These four frames alone cover the clip's whole half second, so it must be over if its time
    // runs again.
    runFrames(4);
    EXPECT_FALSE(emitter->isPlaying());
}

TEST_F(AudioServiceTest, ChannelVolumesScaleTheirEmittersAtOnce) {
    Ref<SoundEmitter> music = emitterOn("Music");
    music->channel = SoundChannel::music;
    Ref<SoundEmitter> steps = emitterOn("Steps");
    runFrames(1);
    music->play();
    steps->play();
    auto& audio = engine_->service<AudioService>();
    // No frame runs between these calls and the check, so the new volumes must reach voices that
    // are already playing.
    audio.setChannelVolume(SoundChannel::music, 0.25f);
    audio.setChannelVolume(SoundChannel::effects, 2.0f);  // clamped to 1
    const auto gains = device_->activeVoices();
    ASSERT_EQ(gains.size(), 2u);
    EXPECT_EQ(gains.begin()->second, 0.25f) << "the music's voice started first";
    EXPECT_EQ(std::next(gains.begin())->second, 1.0f);
}

TEST_F(AudioServiceTest, EachPlayTakesTheEmittersFieldsAndPlaceAsTheyAreThen) {
    Ref<SoundEmitter> emitter = emitterOn("Zombie");
    emitter->loop = true;
    runFrames(1);
    emitter->play();
    emitter->play();  // unchanged: the same clip, gain and place again

    emitter->volume = 0.5f;
    Outcome<AssetRef<AudioClip>> tone =
        engine_->assets().load<AudioClip>("tests/audio/tone_440hz_left_stereo.ogg");
    ASSERT_TRUE(tone) << tone.error();
    emitter->clip = tone.value();
    object_->setPosition({4.0f, 0.0f, -3.0f});
    emitter->playAfter(0.25f);
    // Checked before another frame runs, while the delayed start is still pending.
    EXPECT_EQ(device_->activeVoices().begin()->second, 0.5f)
        << "the volume reaches the voice still playing at once";
    // Two frames make up the 0.25 s delay, so the third start happens here, with the new clip and
    // position.
    runFrames(2);

    ASSERT_EQ(device_->starts().size(), 3u);
    const NullAudioDevice::Start& later = device_->starts()[2];
    EXPECT_EQ(later.clipName, "tests/audio/tone_440hz_left_stereo.ogg");
    EXPECT_EQ(later.gain, 0.5f);
    const auto& heard = engine_->service<AudioService>().world().recentVoices();
    EXPECT_EQ(heard.front().position, Vec3{}) << "the first play was at the origin";
    EXPECT_EQ(heard.back().position, (Vec3{4.0f, 0.0f, -3.0f}));
    // Assigning another clip leaves the record of the earlier start as it was.
    EXPECT_EQ(device_->starts()[1].clipName, kBeep);
}

TEST_F(AudioServiceTest, UnreadableClipAssetsFailToLoadWithTheirPath) {
    Outcome<AssetRef<AudioClip>> missing =
        engine_->assets().load<AudioClip>("tests/audio/none.wav");
    ASSERT_FALSE(missing);
    // The message must name the path, so that whoever reads it can tell which asset is missing.
    EXPECT_NE(missing.error().find("tests/audio/none.wav"), std::string::npos) << missing.error();
}

}  // namespace
}  // namespace engine
