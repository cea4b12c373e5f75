#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/audio/audio_clip.h"

namespace engine {

/// Decodes a RIFF WAVE file held in memory: uncompressed PCM (also in the extensible
/// format), 8-bit unsigned or 16-bit signed, mono or stereo. Every size field is checked
/// against the bytes present, so a damaged file fails with a message instead of reading
/// past its end.
Outcome<AudioClip> decodeWav(std::span<const std::uint8_t> bytes, std::string name);

}  // namespace engine
