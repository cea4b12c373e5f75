#pragma once

#include <filesystem>
#include <string>

#include "platform/audio/audio_clip.h"

namespace engine {

/// Largest sound file read; unit: bytes. A few minutes of CD-quality WAV.
inline constexpr std::uintmax_t kMaxAudioFileBytes = 64u * 1024u * 1024u;

/// Reads and decodes a WAV or Ogg Vorbis file, told apart by their first bytes rather than
/// by the file name. `name` is what records and messages call the clip (its asset path).
Outcome<AudioClip> loadAudioClip(const std::filesystem::path& file, std::string name);

}  // namespace engine
