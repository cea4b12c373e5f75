#pragma once

#include <string>
#include <vector>

#include "platform/animation/keyframe_clip.h"
#include "platform/core/object_ref.h"

namespace engine {

class Component;

/// One property of one object, with a value: a piece of a pose.
struct PoseChannel {
    ObjectRef target;
    TrackProperty property = TrackProperty::position;
    TrackValue value;
};

/// A pose: the values of the channels a clip moves.
using Pose = std::vector<PoseChannel>;

/// The objects that an animated component's clips move: each clip's tracks bound to the
/// object their paths name under the component's object, and each moved property's rest value
/// (its value before any clip moved it), which stands in for a clip that does not move it
/// while two clips blend.
class AnimationRig {
  public:
    /// Binds the tracks of `clip` (once per clip) under the object of `owner`. A path that
    /// names no object logs one error naming `owner`, `clipPath` and the path; that track then
    /// moves nothing.
    void bind(const KeyframeClip& clip, const std::string& clipPath, const Component& owner);

    /// The pose of a bound clip at `time` (unit: s); empty for a clip not bound.
    Pose sample(const KeyframeClip& clip, float time) const;
    /// `from` and `to` mixed by `weight` (0: from, 1: to); a channel in only one of them mixes
    /// with its rest value.
    Pose blend(const Pose& from, const Pose& to, float weight) const;
    /// Writes a pose into its objects' local placement (objects gone are skipped).
    static void apply(const Pose& pose);

  private:
    struct BoundTrack {
        const KeyframeTrack* track;
        ObjectRef target;
    };
    struct BoundClip {
        const KeyframeClip* clip;
        std::vector<BoundTrack> tracks;
    };

    const PoseChannel* restOf(const ObjectRef& target, TrackProperty property) const;

    std::vector<BoundClip> clips_;
    Pose rest_;
};

}  // namespace engine
