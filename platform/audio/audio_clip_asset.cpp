/*
 * Lets the asset library load sound files as shared, immutable clips, named by their path relative
 * to the assets.
 */
#include "platform/audio/audio_clip_asset.h"

#include "platform/audio/audio_clip_file.h"

namespace engine {

Outcome<std::shared_ptr<const AudioClip>> AssetTraits<AudioClip>::load(const AssetSource& source) {
    Outcome<AudioClip> clip = loadAudioClip(source.file(), source.relativePath());
    if (!clip) {
        return Outcome<std::shared_ptr<const AudioClip>>::failure(clip.error());
    }
    // The clip is moved into shared ownership, which spares a copy of its samples.
    return std::shared_ptr<const AudioClip>(
        std::make_shared<const AudioClip>(std::move(clip).value()));
}

}  // namespace engine
