#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_device.h"

namespace engine {

class AudioService;
class Engine;
class Log;

/// Where a run's sound goes: a NullAudioDevice in headless runs, else the sound card through
/// OpenAL (`outputName`, empty: the system's default). When no sound card can be opened the
/// game still runs, silent: one warning goes to `log` and a NullAudioDevice stands in.
std::unique_ptr<AudioDevice> openSoundOutput(bool headless, Log& log,
                                             const std::string& outputName = {});

/// Adds the engine's AudioService on openSoundOutput(engine.headless(), ...).
AudioService& addAudioService(Engine& engine, const std::string& outputName = {});

}  // namespace engine
