#include "platform/animation/keyframe_clip.h"

#include <algorithm>

namespace engine {

std::string_view trackPropertyName(TrackProperty property) {
    switch (property) {
        case TrackProperty::position:
            return "position";
        case TrackProperty::rotation:
            return "rotation";
        case TrackProperty::scale:
            return "scale";
    }
    return "position";
}

TrackValue KeyframeTrack::sample(float time) const {
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Keyframe& key) { return t < key.time; });
    if (after == keys.begin())
        return keys.front().value;
    if (after == keys.end())
        return keys.back().value;
    const Keyframe& from = *(after - 1);
    const Keyframe& to = *after;
    const float t = (time - from.time) / (to.time - from.time);
    if (property == TrackProperty::rotation) {
        return {{}, Rotation::slerp(from.value.rotation, to.value.rotation, t)};
    }
    return {from.value.vector + (to.value.vector - from.value.vector) * t, {}};
}

}  // namespace engine
