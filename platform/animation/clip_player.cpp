/*
 * play() binds the rig and starts a fresh playback; each advance() then moves the time, poses the
 * rig and calls the passed events, in that order.
 */
#include "platform/animation/clip_player.h"

#include <vector>

#include "platform/animation/clip_event_call.h"
#include "platform/base/memory_prefetch.h"

namespace engine {

void ClipPlayer::play() {
    const KeyframeClip& played = clip.get();
    // Compared with the clip held, so a changed `clip` field restarts; a changed `loop` waits for
    // the next start.
    if (playing_ && playingClip_ == clip)
        return;
    playingClip_ = clip;
    rig_.bind(played, clip.path(), *this);
    playing_ = ClipPlayback(played, loop || played.loop);
}

void ClipPlayer::advance(float seconds) {
    if (!playing_)
        return;
    std::vector<PassedEvent> passed;
    playing_->advance(static_cast<double>(seconds), passed);
    rig_.play(*playingClip_, playing_->clipTime());
    const AssetRef<KeyframeClip> played = playingClip_;  // an event may play another clip
    // Cleared before the events run, so an operation calling play() on the last step really
    // restarts the clip.
    if (playing_->finished())
        playing_.reset();
    for (const PassedEvent& event : passed) {
        if (!activeAndEnabled())
            break;
        callClipEvent(*this, *event.event, played.path());
    }
}

void ClipPlayer::prefetchParts() const {
    // One that plays nothing is passed over without reading its object (see AnimationService).
    if (playing_) {
        prefetchObject(&object());
        rig_.prefetchLists();
    }
}

void ClipPlayer::onStart() {
    if (playOnStart)
        play();
}

}  // namespace engine
