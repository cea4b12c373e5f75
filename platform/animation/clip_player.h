#pragma once

#include <optional>

#include "platform/animation/animation_rig.h"
#include "platform/animation/clip_playback.h"
#include "platform/animation/keyframe_clip.h"
#include "platform/core/asset_ref.h"
#include "platform/core/component.h"
#include "platform/core/type_builder.h"

namespace engine {

/// Plays one clip on its object and its children, with no state machine (a door's hinge).
/// The AnimationService advances it once per frame; switched off it holds its pose and calls
/// no events. A clip played once stops at its end and keeps its last pose.
///
/// Fields: "clip" (path of a clip file), "playOnStart" (default true), "loop" (play it over
/// and over even if the clip itself does not loop). Operations by name: "play", "stop".
class ClipPlayer : public Component {
  public:
    AssetRef<KeyframeClip> clip;
    bool playOnStart = true;
    bool loop = false;

    /// Starts the clip from its beginning, unless it is playing already: asked again every
    /// step while playing, it goes on undisturbed. An unassigned clip is a missing reference.
    void play();
    /// Stops where it is; the pose stays.
    void stop() { playing_.reset(); }
    bool isPlaying() const { return playing_.has_value(); }

    /// One update of `seconds` (the AnimationService calls it in the frame's animation step).
    void advance(float seconds);
    /// Hints from the AnimationService, a few players ahead of advancing this one (see
    /// AnimationController).
    void prefetchParts() const;
    void prefetchBones() const {
        if (playing_)
            rig_.prefetchObjects();
    }

    void onStart() override;

    static void describe(TypeBuilder<ClipPlayer>& type) {
        type.field("clip", &ClipPlayer::clip)
            .field("playOnStart", &ClipPlayer::playOnStart)
            .field("loop", &ClipPlayer::loop)
            .operation("play", &ClipPlayer::play)
            .operation("stop", &ClipPlayer::stop);
    }

  private:
    AnimationRig rig_;
    /// The clip being played (held, as the field may be given another meanwhile).
    AssetRef<KeyframeClip> playingClip_;
    std::optional<ClipPlayback> playing_;
};

}  // namespace engine
