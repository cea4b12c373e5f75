#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/audio/audio_clip.h"

namespace engine {

/// Decodes an Ogg Vorbis file held in memory (mono or stereo) with stb_vorbis.
Outcome<AudioClip> decodeOggVorbis(std::span<const std::uint8_t> bytes, std::string name);

}  // namespace engine
