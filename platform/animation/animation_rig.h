#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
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

    /// Hints for a caller that plays many rigs one after the other: this rig's own lists, and
    /// (a little later, once those are in cache) the objects that the clip it played last
    /// moves, asked for ahead of playing it again.
    void prefetchLists() const;
    void prefetchObjects() const;

  private:
    struct Channel {
        ObjectRef target;
        TrackProperty property = TrackProperty::position;
        TrackValue rest;
    };
    struct BoundTrack {
        const KeyframeTrack* track;
        /// The object of the channel (see objects_), kept beside the track so that playing a
        /// clip reads one list.
        SceneObject* object;
        std::uint32_t channel;
        std::uint32_t cursor = 0;  ///< see KeyframeTrack::sample
    };
    /// A clip's tracks are the run of tracks_ from `firstTrack`: the tracks of all clips lie
    /// in one list, a figure's whole rig in a few cache lines.
    struct BoundClip {
        const KeyframeClip* clip;
        std::uint32_t firstTrack;
        std::uint32_t trackCount;
    };

    BoundClip* boundOf(const KeyframeClip& clip);
    std::span<BoundTrack> tracksOf(const BoundClip& clip) {
        return {tracks_.data() + clip.firstTrack, clip.trackCount};
    }
    /// The channel of `property` of `target`, made (with its value now as rest) if new.
    std::uint32_t channelOf(const ObjectRef& target, TrackProperty property);
    /// Brings objects_ and the tracks' objects in step with the scene if objects were
    /// destroyed (or components added) since they last were.
    void refreshObjects();

    const Component* owner_ = nullptr;
    std::vector<BoundClip> clips_;
    std::vector<BoundTrack> tracks_;
    /// The run of tracks_ that play last wrote (none before it first did).
    std::uint32_t lastPlayedFirst_ = 0;
    std::uint32_t lastPlayedCount_ = 0;
    std::vector<Channel> channels_;
    /// The object of each channel, or null once it is gone: read without the checks of an
    /// ObjectRef, and valid while the scene's component stamp stays objectsStamp_, which every
    /// destruction changes before the object's memory can go.
    std::vector<SceneObject*> objects_;
    std::uint64_t objectsStamp_ = 0;
};

}  // namespace engine
