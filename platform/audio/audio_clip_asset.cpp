#include "platform/audio/audio_clip_asset.h"

#include "platform/audio/audio_clip_file.h"

namespace engine {

Outcome<std::shared_ptr<const AudioClip>> AssetTraits<AudioClip>::load(const AssetSource& source) {
    Outcome<AudioClip> clip = loadAudioClip(source.file(), source.relativePath());
    if (!clip) {
        return Outcome<std::shared_ptr<const AudioClip>>::failure(clip.error());
    }
    return std::shared_ptr<const AudioClip>(
        std::make_shared<const AudioClip>(std::move(clip).value()));
}

std::shared_ptr<const AudioClip> sharedClip(const AssetRef<AudioClip>& clip) {
    if (clip.empty()) {
        return nullptr;
    }
    // Shares ownership with a copy of the reference, which keeps the asset alive.
    auto holder = std::make_shared<const AssetRef<AudioClip>>(clip);
    return std::shared_ptr<const AudioClip>(holder, &holder->get());
}

}  // namespace engine
