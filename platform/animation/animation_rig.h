#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation/keyframe_clip.h"
#include "platform/core/object_ref.h"

namespace engine {

class Component;
class SceneObject;

/// A value of one of a rig's channels: a piece of a pose.
struct PoseValue {
    std::uint32_t channel = 0;  ///< index among the channels of the rig that made it
    TrackValue value;
};

/// A pose: the values of the channels a clip moves, in the order of its tracks.
using Pose = std::vector<PoseValue>;

/// The objects that an animated component's clips move: each clip's tracks bound to the
/// object their paths name under the component's object, and each moved property (a channel)
/// with its rest value (its value before any clip moved it), which stands in for a clip that
/// does not move it while two clips blend.
///
/// Tracks are bound once, when a clip is first played; sampling and writing a pose then cost
/// no lookups. Poses are filled in place, so that a caller that keeps its poses from frame to
/// frame allocates nothing.
class AnimationRig {
  public:
    /// Binds the tracks of `clip` (once per clip) under the object of `owner`, which must own
    /// this rig. A path that names no object logs one error naming `owner`, `clipPath` and the
    /// path; that track then moves nothing.
    void bind(const KeyframeClip& clip, const std::string& clipPath, const Component& owner);

    /// Fills `pose` with the pose of a bound clip at `time` (unit: s); empty for a clip not
    /// bound. Not const: each track remembers where in its keys it was.
    void sample(const KeyframeClip& clip, float time, Pose& pose);
    /// Fills `mixed` with `from` and `to` mixed by `weight` (0: from, 1: to); a channel in only
    /// one of them mixes with its rest value.
    void blend(const Pose& from, const Pose& to, float weight, Pose& mixed) const;
    /// Writes a pose of this rig into its objects' local placement (objects gone are skipped).
    void apply(const Pose& pose);
    /// Writes the pose of a bound clip at `time` straight into its objects, as sample and
    /// apply would: for a clip that plays with no other to blend with.
    void play(const KeyframeClip& clip, float time);

  private:
    struct Channel {
        ObjectRef target;
        TrackProperty property = TrackProperty::position;
        TrackValue rest;
    };
    struct BoundTrack {
        const KeyframeTrack* track;
        std::uint32_t channel;
        std::size_t cursor = 0;  ///< see KeyframeTrack::sample
    };
    struct BoundClip {
        const KeyframeClip* clip;
        std::vector<BoundTrack> tracks;
    };

    BoundClip* boundOf(const KeyframeClip& clip);
    /// The channel of `property` of `target`, made (with its value now as rest) if new.
    std::uint32_t channelOf(const ObjectRef& target, TrackProperty property);
    /// Brings objects_ in step with the scene if objects were destroyed (or components
    /// added) since it last was.
    void refreshObjects();

    const Component* owner_ = nullptr;
    std::vector<BoundClip> clips_;
    std::vector<Channel> channels_;
    /// The object of each channel, or null once it is gone: read without the checks of an
    /// ObjectRef, and valid while the scene's component stamp stays objectsStamp_, which every
    /// destruction changes before the object's memory can go.
    std::vector<SceneObject*> objects_;
    std::uint64_t objectsStamp_ = 0;
};

}  // namespace engine
