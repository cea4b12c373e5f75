#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/outcome.h"
#include "platform/core/asset_library.h"
#include "platform/core/operation_argument.h"
#include "platform/math/rotation.h"
#include "platform/math/vec3.h"

namespace engine {

/// Which part of an object's local placement a track moves.
enum class TrackProperty : std::uint8_t { position, rotation, scale };

/// The name of a property as written in clip files: "position", "rotation", "scale".
std::string_view trackPropertyName(TrackProperty property);

/// A value of a track: `vector` for positions and scales, `rotation` for rotations.
struct TrackValue {
    Vec3 vector;
    Rotation rotation;
};

/// One key of a track: its value at a time of the clip (unit: s).
struct Keyframe {
    float time = 0.0f;
    TrackValue value;
};

/// The turn between two rotation keys, measured once: the part of Rotation::slerp that depends
/// only on its two ends, so that a track sampled every frame between the same two keys takes
/// the arc's angle once. `at` gives bit for bit what Rotation::slerp(from, to, t) gives.
class KeyArc {
  public:
    KeyArc(Rotation from, Rotation to);
    /// Inline, as is the rest of sampling: it runs for every moved bone of every figure each
    /// frame.
    Rotation at(float t) const { return unnormalizedAt(t).normalized(); }
    /// What `at` gives before its last step, normalizing: for a caller that normalizes many
    /// at once (see RotationBatch).
    Rotation unnormalizedAt(float t) const {
        float wa = 1.0f - t;
        float wb = t;
        if (!straight_) {
            wa = std::sin((1.0f - t) * theta_) / sinTheta_;
            wb = std::sin(t * theta_) / sinTheta_;
        }
        return Rotation{from_.x * wa + to_.x * wb, from_.y * wa + to_.y * wb,
                        from_.z * wa + to_.z * wb, from_.w * wa + to_.w * wb};
    }

  private:
    Rotation from_;
    Rotation to_;  ///< turned to the shorter way round
    /// So close that the turn is mixed linearly: theta_ and sinTheta_ are then unused.
    bool straight_ = true;
    float theta_ = 0.0f;
    float sinTheta_ = 0.0f;
};

/// The keys of one property of one object under the animated object.
struct KeyframeTrack {
    /// Child names from the animated object down, joined by "/"; "" for the object itself.
    std::string path;
    std::vector<std::string> pathNames;  ///< the same path split into its names
    TrackProperty property = TrackProperty::position;
    std::vector<Keyframe> keys;  ///< at least one, times strictly ascending
    /// Of a rotation track, the arc from each key to the next (see measureArcs); unless there
    /// is one for each pair of keys, each arc is measured when sampled.
    std::vector<KeyArc> arcs;

    /// The value at `time`: the first key's before it, the last key's after the last,
    /// linear between keys (rotations along the shorter arc).
    TrackValue sample(float time) const;
    /// The same, where `cursor` (any value at first) remembers the keys of the last call: a
    /// track played forward finds its keys without a search.
    TrackValue sample(float time, std::uint32_t& cursor) const {
        if (property == TrackProperty::rotation)
            return {{}, rotationAt(time, cursor)};
        return {vectorAt(time, cursor), {}};
    }
    /// The value of a rotation track, as sample gives it.
    Rotation rotationAt(float time, std::uint32_t& cursor) const {
        const UnnormalizedRotation sampled = unnormalizedRotationAt(time, cursor);
        return sampled.needsNormalizing ? sampled.value.normalized() : sampled.value;
    }
    /// The same, where a value between two keys comes before its last step (see
    /// KeyArc::unnormalizedAt).
    struct UnnormalizedRotation {
        Rotation value;
        bool needsNormalizing = false;
    };
    UnnormalizedRotation unnormalizedRotationAt(float time, std::uint32_t& cursor) const {
        const Span span = spanAt(time, cursor);
        if (span.held)
            return {keys[span.key].value.rotation, false};
        if (arcs.size() + 1 == keys.size())
            return {arcs[span.key].unnormalizedAt(span.t), true};
        return {KeyArc(keys[span.key].value.rotation, keys[span.key + 1].value.rotation)
                    .unnormalizedAt(span.t),
                true};
    }
    /// The value of a position or scale track, as sample gives it.
    Vec3 vectorAt(float time, std::uint32_t& cursor) const {
        const Span span = spanAt(time, cursor);
        if (span.held)
            return keys[span.key].value.vector;
        const Vec3 from = keys[span.key].value.vector;
        return from + (keys[span.key + 1].value.vector - from) * span.t;
    }
    /// Fills `arcs` from the keys of a rotation track, once they are all read.
    void measureArcs();

  private:
    /// Where `time` falls: between key `key` and the next, `t` of the way (0 to 1); or before
    /// the first or after the last, `held` at key `key`.
    struct Span {
        std::size_t key;
        float t = 0.0f;
        bool held = false;
    };
    Span spanAt(float time, std::uint32_t& cursor) const {
        const std::size_t after = keyAfter(time, cursor);
        cursor = static_cast<std::uint32_t>(after);
        if (after == 0)
            return {0, 0.0f, true};
        if (after == keys.size())
            return {after - 1, 0.0f, true};
        const Keyframe& from = keys[after - 1];
        return {after - 1, (time - from.time) / (keys[after].time - from.time)};
    }
    /// The index of the first key later than `time` (keys.size() past the last), tried first
    /// at `hint` and the key after it.
    std::size_t keyAfter(float time, std::size_t hint) const {
        // `after` is the answer when the key before it is not later than `time` and it is
        // later (or past the end); written with <= and < so that a time that is not a number
        // fails both and goes to the search.
        const auto fits = [&](std::size_t after) {
            return (after == 0 || keys[after - 1].time <= time) &&
                   (after == keys.size() || time < keys[after].time);
        };
        if (hint <= keys.size() && fits(hint))
            return hint;
        if (hint < keys.size() && fits(hint + 1))
            return hint + 1;
        return searchKeyAfter(time);
    }
    std::size_t searchKeyAfter(float time) const;
};

/// An operation that the clip calls by name, on the components of the animated object, when
/// its playing passes `time` (unit: s).
struct ClipEvent {
    float time = 0.0f;
    std::string operation;
    OperationArgument argument;
};

/// A key-framed animation: tracks that move the animated object and its children, and
/// events, over `length` seconds, played once or over and over.
struct KeyframeClip {
    float length = 0.0f;  ///< unit: s, >= 0
    /// Played over and over. A clip of length 0 cannot loop and plays once.
    bool loop = false;
    std::vector<KeyframeTrack> tracks;
    std::vector<ClipEvent> events;  ///< by time; events of equal time in file order
};

/// A clip file, JSON:
///
///     {"length": 1.5, "loop": false,
///      "tracks": [{"path": "Hinge", "property": "rotation",
///                  "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1.5, "value": [0, 90,
///                  0]}]}],
///      "events": [{"time": 0.4, "operation": "DamageEvent"}]}
///
/// "length" (seconds) may be left out: it is then the time of the last key or event. Values:
/// positions and scales [x, y, z]; rotations [x, y, z] Euler angles in degrees or [x, y, z, w]
/// a quaternion (turns between two keys take the shorter way; put a key every half turn or
/// less). An event may give "argument": a whole number, a number or a string.
template <>
struct AssetTraits<KeyframeClip> {
    static constexpr const char* kKind = "animation clip";
    static Outcome<std::shared_ptr<const KeyframeClip>> load(const AssetSource& source);
};

}  // namespace engine
