/*
 * Prepares rotation arcs ahead of sampling and finds keys by binary search when the cursor's two
 * guesses miss.
 */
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
    // A quaternion and its negative are the same rotation: at -0.8 the end is flipped, and the
    // angle falls from about 143 to 37 degrees.
    if (cosTheta < 0.0f) {
        to_ = {-to.x, -to.y, -to.z, -to.w};
        cosTheta = -cosTheta;
    }
    // Nearer than this, dividing by a sine close to 0 would lose precision.
    if (cosTheta < 0.9995f) {
        straight_ = false;
        theta_ = std::acos(cosTheta);
        sinTheta_ = std::sin(theta_);
    }
}

TrackValue KeyframeTrack::sample(float time) const {
    std::uint32_t cursor = 0;
    return sample(time, cursor);
}

void KeyframeTrack::measureArcs() {
    arcs.clear();
    if (property != TrackProperty::rotation)
        return;
    // Arc i - 1 runs from key i - 1 to key i; sampling relies on this indexing.
    for (std::size_t i = 1; i < keys.size(); ++i)
        arcs.emplace_back(keys[i - 1].value.rotation, keys[i].value.rotation);
}

std::size_t KeyframeTrack::searchKeyAfter(float time) const {
    // With keys at 0, 1 and 2, time 1 gives index 2.
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Keyframe& key) { return t < key.time; });
    return static_cast<std::size_t>(after - keys.begin());
}

}  // namespace engine
