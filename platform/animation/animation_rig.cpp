#include "platform/animation/animation_rig.h"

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

/// Asks for the memory of an object (if any) that is about to be written. A figure's bones lie
/// scattered over the heap: asked for all at once, before the first is written, their waits
/// overlap instead of adding up one bone after the other.
void prefetchForWriting(const SceneObject* object) {
    constexpr std::size_t kCacheLine = 64;
    if (object == nullptr)
        return;
    const auto* bytes = reinterpret_cast<const char*>(object);
    for (std::size_t offset = 0; offset < sizeof(SceneObject); offset += kCacheLine)
        __builtin_prefetch(bytes + offset, 1);
}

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
    if (boundOf(clip) != nullptr)
        return;
    owner_ = &owner;
    BoundClip bound{&clip, {}};
    for (const KeyframeTrack& track : clip.tracks) {
        ObjectRef target = owner.objectRef();
        for (const std::string& name : track.pathNames) {
            ObjectRef child = target->findChild(name);
            if (child.empty()) {
                owner.log().error(owner.type().name() + " on \"" + owner.object().path() +
                                  "\": the track \"" + track.path + "\" of \"" + clipPath +
                                  "\" names no object: \"" + target->path() + "\" has no child \"" +
                                  name + "\"");
                target = {};
                break;
            }
            target = child;
        }
        if (target.empty())
            continue;
        bound.tracks.push_back({&track, channelOf(target, track.property)});
    }
    clips_.push_back(std::move(bound));
}

void AnimationRig::sample(const KeyframeClip& clip, float time, Pose& pose) {
    pose.clear();
    if (BoundClip* bound = boundOf(clip)) {
        for (BoundTrack& track : bound->tracks)
            pose.push_back({track.channel, track.track->sample(time, track.cursor)});
    }
}

void AnimationRig::blend(const Pose& from, const Pose& to, float weight, Pose& mixed) const {
    mixed.clear();
    for (const PoseValue& value : from) {
        const Channel& channel = channels_[value.channel];
        const PoseValue* other = valueIn(to, value.channel);
        mixed.push_back({value.channel, mix(channel.property, value.value,
                                            other != nullptr ? other->value : channel.rest,
                                            weight)});
    }
    for (const PoseValue& value : to) {
        if (valueIn(from, value.channel) != nullptr)
            continue;
        const Channel& channel = channels_[value.channel];
        mixed.push_back(
            {value.channel, mix(channel.property, channel.rest, value.value, weight)});
    }
}

void AnimationRig::apply(const Pose& pose) {
    if (pose.empty())
        return;
    refreshObjects();
    for (const PoseValue& value : pose)
        prefetchForWriting(objects_[value.channel]);
    for (const PoseValue& value : pose) {
        if (SceneObject* object = objects_[value.channel])
            write(*object, channels_[value.channel].property, value.value);
    }
}

// Flattened: this loop runs for every moved bone of every figure each frame, and sampling a
// track is small enough to be worth having inline.
[[gnu::flatten]] void AnimationRig::play(const KeyframeClip& clip, float time) {
    BoundClip* bound = boundOf(clip);
    if (bound == nullptr || bound->tracks.empty())
        return;
    refreshObjects();
    for (const BoundTrack& track : bound->tracks)
        prefetchForWriting(objects_[track.channel]);
    for (BoundTrack& track : bound->tracks) {
        if (SceneObject* object = objects_[track.channel])
            write(*object, track.track->property, track.track->sample(time, track.cursor));
    }
}

AnimationRig::BoundClip* AnimationRig::boundOf(const KeyframeClip& clip) {
    for (BoundClip& bound : clips_) {
        if (bound.clip == &clip)
            return &bound;
    }
    return nullptr;
}

std::uint32_t AnimationRig::channelOf(const ObjectRef& target, TrackProperty property) {
    for (std::uint32_t index = 0; index < channels_.size(); ++index) {
        if (channels_[index].property == property && channels_[index].target == target)
            return index;
    }
    channels_.push_back({target, property, currentValue(*target, property)});
    objects_.push_back(&target.get());
    return static_cast<std::uint32_t>(channels_.size() - 1);
}

void AnimationRig::refreshObjects() {
    // The rig lives on a component of the active scene, the one that the service animates.
    const std::uint64_t stamp = owner_->engine().activeScene().componentsStamp();
    if (stamp == objectsStamp_)
        return;
    objectsStamp_ = stamp;
    for (std::size_t index = 0; index < channels_.size(); ++index) {
        const ObjectRef& target = channels_[index].target;
        objects_[index] = target.alive() ? &target.get() : nullptr;
    }
}

}  // namespace engine
