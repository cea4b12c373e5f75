/*
 * Picks the audio device for an engine and builds its audio service on it. Each path yields a
 * device, so a failed opening never reaches the service.
 */
#include "platform/openal/sound_output.h"

#include "platform/audio/audio_service.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/openal/openal_device.h"

namespace engine {

std::unique_ptr<AudioDevice> openSoundOutput(bool headless, Log& log,
                                             const std::string& outputName) {
    if (headless)
        return std::make_unique<NullAudioDevice>();
    auto opened = OpenAlDevice::open(outputName);
    if (!opened) {
        log.warning(opened.error() + "; the game runs without sound");
        return std::make_unique<NullAudioDevice>();
    }
    // The name is read before the next line moves the device out of the result.
    log.info("sound output: " + opened.value()->outputName());
    return std::move(opened).value();
}

AudioService& addAudioService(Engine& engine, const std::string& outputName) {
    return engine.addService(std::make_unique<AudioService>(
        engine, openSoundOutput(engine.headless(), engine.log(), outputName)));
}

}  // namespace engine
