#include "platform/animation/keyframe_clip.h"

#include <algorithm>
#include <cmath>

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

KeyArc::KeyArc(Rotation from, Rotation to) : from_(from), to_(to) {
    // The steps of Rotation::slerp that do not depend on t, in its order and precision.
    float cosTheta = from.x * to.x + from.y * to.y + from.z * to.z + from.w * to.w;
    if (cosTheta < 0.0f) {
        to_ = {-to.x, -to.y, -to.z, -to.w};
        cosTheta = -cosTheta;
    }
    if (cosTheta < 0.9995f) {
        straight_ = false;
        theta_ = std::acos(cosTheta);
        sinTheta_ = std::sin(theta_);
    }
}

Rotation KeyArc::at(float t) const {
    float wa = 1.0f - t;
    float wb = t;
    if (!straight_) {
        wa = std::sin((1.0f - t) * theta_) / sinTheta_;
        wb = std::sin(t * theta_) / sinTheta_;
    }
    return Rotation{from_.x * wa + to_.x * wb, from_.y * wa + to_.y * wb,
                    from_.z * wa + to_.z * wb, from_.w * wa + to_.w * wb}
        .normalized();
}

TrackValue KeyframeTrack::sample(float time) const {
    std::size_t cursor = 0;
    return sample(time, cursor);
}

TrackValue KeyframeTrack::sample(float time, std::size_t& cursor) const {
    const std::size_t after = keyAfter(time, cursor);
    cursor = after;
    if (after == 0)
        return keys.front().value;
    if (after == keys.size())
        return keys.back().value;
    const Keyframe& from = keys[after - 1];
    const Keyframe& to = keys[after];
    const float t = (time - from.time) / (to.time - from.time);
    if (property == TrackProperty::rotation) {
        if (arcs.size() + 1 == keys.size())
            return {{}, arcs[after - 1].at(t)};
        return {{}, KeyArc(from.value.rotation, to.value.rotation).at(t)};
    }
    return {from.value.vector + (to.value.vector - from.value.vector) * t, {}};
}

void KeyframeTrack::measureArcs() {
    arcs.clear();
    if (property != TrackProperty::rotation)
        return;
    for (std::size_t i = 1; i < keys.size(); ++i)
        arcs.emplace_back(keys[i - 1].value.rotation, keys[i].value.rotation);
}

std::size_t KeyframeTrack::keyAfter(float time, std::size_t hint) const {
    // `after` is the answer when the key before it is not later than `time` and it is later
    // (or past the end); written with <= and < so that a time that is not a number fails
    // both and goes to the search.
    const auto fits = [&](std::size_t after) {
        return (after == 0 || keys[after - 1].time <= time) &&
               (after == keys.size() || time < keys[after].time);
    };
    if (hint <= keys.size() && fits(hint))
        return hint;
    if (hint < keys.size() && fits(hint + 1))
        return hint + 1;
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Keyframe& key) { return t < key.time; });
    return static_cast<std::size_t>(after - keys.begin());
}

}  // namespace engine
