#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/core/asset_library.h"

namespace engine {

/// Audio clips as assets: a WAV or Ogg Vorbis file in the assets folder, loaded once and
/// shared; scene fields of type AssetRef<AudioClip> name them by path.
template <>
struct AssetTraits<AudioClip> {
    static constexpr const char* kKind = "audio clip";
    static Outcome<std::shared_ptr<const AudioClip>> load(const AssetSource& source);
};

}  // namespace engine
