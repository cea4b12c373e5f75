#include "platform/animation/animation_rig.h"

#include "platform/core/component.h"
#include "platform/core/component_type.h"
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

const PoseChannel* channelIn(const Pose& pose, const ObjectRef& target, TrackProperty property) {
    for (const PoseChannel& channel : pose) {
        if (channel.property == property && channel.target == target)
            return &channel;
    }
    return nullptr;
}

}  // namespace

void AnimationRig::bind(const KeyframeClip& clip, const std::string& clipPath,
                        const Component& owner) {
    for (const BoundClip& bound : clips_) {
        if (bound.clip == &clip)
            return;
    }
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
        if (restOf(target, track.property) == nullptr) {
            rest_.push_back({target, track.property, currentValue(*target, track.property)});
        }
        bound.tracks.push_back({&track, target});
    }
    clips_.push_back(std::move(bound));
}

Pose AnimationRig::sample(const KeyframeClip& clip, float time) const {
    Pose pose;
    for (const BoundClip& bound : clips_) {
        if (bound.clip != &clip)
            continue;
        for (const BoundTrack& track : bound.tracks) {
            pose.push_back({track.target, track.track->property, track.track->sample(time)});
        }
    }
    return pose;
}

Pose AnimationRig::blend(const Pose& from, const Pose& to, float weight) const {
    Pose mixed;
    const auto restOrSelf = [&](const PoseChannel& channel) {
        const PoseChannel* rest = restOf(channel.target, channel.property);
        return rest != nullptr ? rest->value : channel.value;
    };
    for (const PoseChannel& channel : from) {
        const PoseChannel* other = channelIn(to, channel.target, channel.property);
        const TrackValue target = other != nullptr ? other->value : restOrSelf(channel);
        mixed.push_back({channel.target, channel.property,
                         mix(channel.property, channel.value, target, weight)});
    }
    for (const PoseChannel& channel : to) {
        if (channelIn(from, channel.target, channel.property) != nullptr)
            continue;
        mixed.push_back({channel.target, channel.property,
                         mix(channel.property, restOrSelf(channel), channel.value, weight)});
    }
    return mixed;
}

void AnimationRig::apply(const Pose& pose) {
    for (const PoseChannel& channel : pose) {
        if (!channel.target.alive())
            continue;
        SceneObject& object = channel.target.get();
        switch (channel.property) {
            case TrackProperty::position:
                object.setLocalPosition(channel.value.vector);
                break;
            case TrackProperty::rotation:
                object.setLocalRotation(channel.value.rotation);
                break;
            case TrackProperty::scale:
                object.setLocalScale(channel.value.vector);
                break;
        }
    }
}

const PoseChannel* AnimationRig::restOf(const ObjectRef& target, TrackProperty property) const {
    return channelIn(rest_, target, property);
}

}  // namespace engine
