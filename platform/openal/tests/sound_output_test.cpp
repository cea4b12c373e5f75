/*
 * Checks the choice of sound device and, at the end, the whole way from an emitter to rendered
 * samples. The first two tests tell the devices apart by dynamic type and read the log for what
 * was said. The last puts a loopback device under the service, so that the sound can be measured,
 * and is skipped where loopback cannot be opened.
 */
#include "platform/openal/sound_output.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/audio_service.h"
#include "platform/audio/null_audio_device.h"
#include "platform/openal/openal_device.h"
#include "platform/render/camera.h"
#include "platform/testing/test_engine.h"

namespace engine {
namespace {

TEST(SoundOutput, HeadlessRunsKeepTheRecordingDeviceQuietly) {
    Log log;
    auto sink = std::make_shared<MemoryLogSink>();
    log.addSink(sink, LogFeed::everyLine);
    EXPECT_NE(dynamic_cast<NullAudioDevice*>(openSoundOutput(true, log).get()), nullptr);
    EXPECT_TRUE(sink->lines().empty());
}

TEST(SoundOutput, WithoutASoundCardTheGameRunsSilentAfterOneWarning) {
    TestEngine test;
    // The count below must see just the line from opening, not what engine start-up may have
    // logged.
    test.clearLog();
    auto device = openSoundOutput(false, test->log(), "no such output");
    EXPECT_NE(dynamic_cast<NullAudioDevice*>(device.get()), nullptr);
    ASSERT_EQ(test.logLines().size(), 1u) << test.logText();
    EXPECT_EQ(test.logLines()[0].level, LogLevel::warning);
    EXPECT_NE(test.logText().find("without sound"), std::string::npos) << test.logText();

    auto opened = openSoundOutput(false, test->log(), "No Output");
    EXPECT_NE(dynamic_cast<OpenAlDevice*>(opened.get()), nullptr);
    EXPECT_EQ(test.errorCount(), 0u);
}

TEST(SoundOutput, AnEmitterIsHeardThroughTheEngineAtTheCamera) {
    TestEngine test({.repositoryAssets = true});
    auto loopback = OpenAlDevice::openLoopback(44100);
    if (!loopback)
        GTEST_SKIP() << loopback.error();
    // Taken before the owning pointer moves into the service; the move leaves the device where it
    // is, so the reference stays good.
    OpenAlDevice& device = *loopback.value();
    test->addService(std::make_unique<AudioService>(test.engine(), std::move(loopback).value()));
    registerAudioComponents(test->components());

    ObjectRef head = test.createObject("Head", {10.0f, 1.7f, 10.0f});
    test.add<Camera>(head);
    // Half a metre from the camera, inside the 1 m reference distance, so distance takes nothing
    // off the level.
    ObjectRef door = test.createObject("Door", {10.0f, 1.7f, 10.5f});
    Ref<SoundEmitter> emitter = test.add<SoundEmitter>(door);
    auto clip = test->assets().load<AudioClip>("tests/audio/beep_half_second.wav");
    ASSERT_TRUE(clip) << clip.error();
    emitter->clip = clip.value();
    emitter->playOnStart = true;
    test.runFrames(1);

    // 4410 stereo frames, a tenth of a second at 44100.
    std::vector<float> frames(2 * 4410);
    device.render(frames);
    float loudest = 0.0f;
    for (float sample : frames)
        loudest = std::max(loudest, std::abs(sample));
    EXPECT_GT(loudest, 0.05f);
    EXPECT_EQ(device.uploadedClipCount(), 1u);

    test->destroy(door);
    test.runFrames(1);
    EXPECT_EQ(device.voiceCount(), 0u);
}

}  // namespace
}  // namespace engine
