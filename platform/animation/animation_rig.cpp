/*
 * Turns clips into movement of scene objects. Binding resolves each track's path once to a
 * channel, one for each pair of object and property, shared by the clips that move it. A bound
 * clip then goes either through sample, blend and apply as a list of channel values, or through
 * play straight into the objects. Both ways of writing first bring the plain object pointers up to
 * date with the scene. The channel list and the object list run in parallel, so one index serves
 * both.
 */
#include "platform/animation/animation_rig.h"

#include <algorithm>

#include "platform/base/memory_prefetch.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/log/log.h"

namespace engine {
namespace {

TrackValue currentValue(const SceneObject& object, TrackProperty property) {
    switch (property) {
        case TrackProperty::position:
            return {object.localPosition(), {}};
        case TrackProperty::rotation:
            return {{}, object.localRotation()};
        case TrackProperty::scale:
            return {object.localScale(), {}};
    }
    return {};
}

// Rotations go along the arc between the two, other values along a straight line: from 2 to 6 at
// weight 0.25 gives 3.
TrackValue mix(TrackProperty property, const TrackValue& a, const TrackValue& b, float weight) {
    if (property == TrackProperty::rotation)
        return {{}, Rotation::slerp(a.rotation, b.rotation, weight)};
    return {a.vector + (b.vector - a.vector) * weight, {}};
}

void write(SceneObject& object, TrackProperty property, const TrackValue& value) {
    switch (property) {
        case TrackProperty::position:
            object.setLocalPosition(value.vector);
            break;
        case TrackProperty::rotation:
            object.setLocalRotation(value.rotation);
            break;
        case TrackProperty::scale:
            object.setLocalScale(value.vector);
            break;
    }
}

// Null tells blend that the pose does not move this channel, so that the rest value takes its
// place.
const PoseValue* valueIn(const Pose& pose, std::uint32_t channel) {
    for (const PoseValue& value : pose) {
        if (value.channel == channel)
            return &value;
    }
    return nullptr;
}

}  // namespace

void AnimationRig::bind(const KeyframeClip& clip, const std::string& clipPath,
                        const Component& owner) {
    // A second binding would append the same tracks again. The rig keeps pointers to the clip and
    // into its track list, so the clip must stay alive and unchanged while the rig uses it.
    if (boundOf(clip) != nullptr)
        return;
    owner_ = &owner;
    // The run starts where the list now ends: with 12 tracks bound before, at 12. The count grows
    // only for tracks that find their object, so the run has no gaps.
    BoundClip bound{&clip, static_cast<std::uint32_t>(tracks_.size()), 0};
    for (const KeyframeTrack& track : clip.tracks) {
        // A track with an empty path skips the inner loop and moves the owner's own object.
        ObjectRef target = owner.objectRef();
        for (const std::string& name : track.pathNames) {
            ObjectRef child = target->findChild(name);
            if (child.empty()) {
                owner.log().error(owner.type().name() + " on \"" + owner.object().path() +
                                  "\": the track \"" + track.path + "\" of \"" + clipPath +
                                  "\" names no object: \"" + target->path() + "\" has no child \"" +
                                  name + "\"");
                // The break leaves only the walk down the path; the empty target then makes the
                // outer loop pass over this track and go on with the next.
                target = {};
                break;
            }
            target = child;
        }
        if (target.empty())
            continue;
        // This may append to objects_, so it has to come before objects_ is read at the new index.
        const std::uint32_t channel = channelOf(target, track.property);
        tracks_.push_back({&track, objects_[channel], channel});
        ++bound.trackCount;
    }
    // Recorded even if no track found its object; otherwise the next bind would search again and
    // log the same errors.
    clips_.push_back(bound);
}

void AnimationRig::sample(const KeyframeClip& clip, float time, Pose& pose) {
    pose.clear();
    if (BoundClip* bound = boundOf(clip)) {
        for (BoundTrack& track : tracksOf(*bound))
            pose.push_back({track.channel, track.track->sample(time, track.cursor)});
    }
}

void AnimationRig::blend(const Pose& from, const Pose& to, float weight, Pose& mixed) const {
    mixed.clear();
    for (const PoseValue& value : from) {
        const Channel& channel = channels_[value.channel];
        // Where `to` lacks the channel, the value heads for rest: 4 with a rest of 0 at weight
        // 0.25 gives 3.
        const PoseValue* other = valueIn(to, value.channel);
        mixed.push_back({value.channel, mix(channel.property, value.value,
                                            other != nullptr ? other->value : channel.rest,
                                            weight)});
    }
    // Now the channels that only `to` moves, coming from their rest value. Those mixed above are
    // passed over, or they would be added again as if `from` did not move them.
    for (const PoseValue& value : to) {
        if (valueIn(from, value.channel) != nullptr)
            continue;
        const Channel& channel = channels_[value.channel];
        mixed.push_back(
            {value.channel, mix(channel.property, channel.rest, value.value, weight)});
    }
}

void AnimationRig::apply(const Pose& pose) {
    // Besides saving work, this keeps a rig that was never bound from reaching refreshObjects,
    // which reads through owner_. A pose with values comes from a bound clip, and bind has set
    // owner_ by then.
    if (pose.empty())
        return;
    refreshObjects();
    // A pass of its own, after the refresh, so that the objects still there are asked for before
    // the writing loop touches the first.
    for (const PoseValue& value : pose)
        prefetchObject(objects_[value.channel]);
    for (const PoseValue& value : pose) {
        if (SceneObject* object = objects_[value.channel])
            write(*object, channels_[value.channel].property, value.value);
    }
}

// Flattened: this loop runs for every moved bone of every figure each frame, and sampling a
// track is small enough to be worth having inline.
[[gnu::flatten]] void AnimationRig::play(const KeyframeClip& clip, float time) {
    BoundClip* bound = boundOf(clip);
    // An unbound clip ends here, before refreshObjects needs owner_; a clip without bound tracks
    // also leaves the run noted for prefetching as it was.
    if (bound == nullptr || bound->trackCount == 0)
        return;
    refreshObjects();
    const std::span<BoundTrack> tracks = tracksOf(*bound);
    lastPlayedFirst_ = bound->firstTrack;
    lastPlayedCount_ = bound->trackCount;
    // A run of tracks at a time: its rotations are sampled, normalized four at a time (twice
    // those between two keys: once as KeyArc::at does, then as setLocalRotation does), and
    // written with the other values in track order.
    constexpr std::size_t kRun = RotationBatch::kCapacity;
    // The last run may be shorter: were kRun 8, 20 tracks would go as 8, 8 and 4.
    for (std::size_t start = 0; start < tracks.size(); start += kRun) {
        const std::span<BoundTrack> run =
            tracks.subspan(start, std::min(kRun, tracks.size() - start));
        RotationBatch rotations;
        for (BoundTrack& track : run) {
            // Must pass over the same tracks as the writing loop below. If one loop skipped a
            // rotation that the other counts, nextRotation would give the following objects each
            // other's rotations.
            if (track.object == nullptr || track.track->property != TrackProperty::rotation)
                continue;
            const auto sampled = track.track->unnormalizedRotationAt(time, track.cursor);
            rotations.add(sampled.value, sampled.needsNormalizing);
        }
        rotations.normalize();
        std::size_t nextRotation = 0;
        for (BoundTrack& track : run) {
            SceneObject* object = track.object;
            if (object == nullptr)
                continue;
            const TrackProperty property = track.track->property;
            if (property == TrackProperty::rotation)
                object->setNormalizedLocalRotation(rotations[nextRotation++]);
            else
                write(*object, property, {track.track->vectorAt(time, track.cursor), {}});
        }
    }
}

void AnimationRig::prefetchLists() const {
    prefetchBytes(clips_.data(), clips_.size() * sizeof(BoundClip));
    prefetchBytes(tracks_.data() + lastPlayedFirst_, lastPlayedCount_ * sizeof(BoundTrack));
}

void AnimationRig::prefetchObjects() const {
    // The tracks were bound before anything played, and tracks_ only grows: the run last
    // played is still in it.
    for (std::uint32_t index = 0; index < lastPlayedCount_; ++index)
        prefetchObject(tracks_[lastPlayedFirst_ + index].object);
}

// Clips are matched by address, not by content. The pointer returned holds only until bind adds to
// clips_.
AnimationRig::BoundClip* AnimationRig::boundOf(const KeyframeClip& clip) {
    for (BoundClip& bound : clips_) {
        if (bound.clip == &clip)
            return &bound;
    }
    return nullptr;
}

// A channel found keeps the rest value of its first binding, although clips may have moved the
// object since; reading it again would make an animated value the rest.
std::uint32_t AnimationRig::channelOf(const ObjectRef& target, TrackProperty property) {
    for (std::uint32_t index = 0; index < channels_.size(); ++index) {
        if (channels_[index].property == property && channels_[index].target == target)
            return index;
    }
    channels_.push_back({target, property, currentValue(*target, property)});
    // Appended together with the channel, since both lists are read with the same index.
    objects_.push_back(&target.get());
    return static_cast<std::uint32_t>(channels_.size() - 1);
}

void AnimationRig::refreshObjects() {
    // The rig lives on a component of the active scene, the one that the service animates.
    const std::uint64_t stamp = owner_->engine().activeScene().componentsStamp();
    if (stamp == objectsStamp_)
        return;
    objectsStamp_ = stamp;
    // The channels' pointers come first, because the tracks copy theirs from them. A destroyed
    // object becomes null, which apply and play skip.
    for (std::size_t index = 0; index < channels_.size(); ++index) {
        const ObjectRef& target = channels_[index].target;
        objects_[index] = target.alive() ? &target.get() : nullptr;
    }
    for (BoundTrack& track : tracks_)
        track.object = objects_[track.channel];
}

}  // namespace engine
