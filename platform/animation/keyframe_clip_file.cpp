// Reading clip files (see AssetTraits<KeyframeClip>).
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/animation/animation_file_context.h"
#include "platform/animation/keyframe_clip.h"
#include "platform/core/field_traits.h"

namespace engine {
namespace {

using ClipResult = Outcome<std::shared_ptr<const KeyframeClip>>;

// Turns a clip's data document into a shared, read-only KeyframeClip, or into the first error met.
// AssetTraits<KeyframeClip>::load drives it: it reads the tracks, then the events, through the
// helpers above it, sorts the events and settles the length last, because that depends on all the
// times. Each helper gets the AnimationFileContext to word its errors, and returns a failed
// Outcome that its caller passes straight up. Tracks and events are appended to the clip only once
// wholly read, so later steps can count on each track having at least one key and strictly rising
// key times.
Outcome<void> readPath(const DataNode& node, KeyframeTrack& track, AnimationFileContext& context) {
    const char* expected = "a path of child names joined by \"/\" (\"\" for the animated object)";
    if (!node.isString())
        return context.mismatch(node, expected);
    const std::string& path = node.text();
    std::vector<std::string> names;
    if (!path.empty()) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t slash = path.find('/', start);
            names.push_back(path.substr(start, slash - start));
            if (names.back().empty())
                return context.mismatch(node, expected);
            if (slash == std::string::npos)
                break;
            start = slash + 1;
        }
    }
    track.path = path;
    track.pathNames = std::move(names);
    return Outcome<void>::success();
}

Outcome<void> readProperty(const DataNode& node, TrackProperty& out,
                           AnimationFileContext& context) {
    // The spelling is taken from trackPropertyName, which also words the duplicate-track error in
    // readTrack. A property added to the enum is not readable from files until it joins this list.
    for (TrackProperty property :
         {TrackProperty::position, TrackProperty::rotation, TrackProperty::scale}) {
        if (node.isString() && node.text() == trackPropertyName(property)) {
            out = property;
            return Outcome<void>::success();
        }
    }
    return context.mismatch(node, "\"position\", \"rotation\" or \"scale\"");
}

Outcome<void> readRotation(const DataNode& node, Rotation& out, AnimationFileContext& context) {
    // Four entries mean a quaternion. Anything else, such as [0, 90, 0] in Euler degrees or a
    // value that is no list, is left to the general Rotation reader, which reports its own errors.
    if (!node.isList() || node.size() != 4)
        return FieldTraits<Rotation>::read(node, out, context);
    const char* expected = "[x, y, z] Euler angles in degrees or [x, y, z, w] a quaternion";
    float q[4]{};
    for (std::size_t i = 0; i < 4; ++i) {
        const DataNode part = node.element(i);
        if (!part.isNumber() || !std::isfinite(part.number()))
            return context.mismatch(node, expected);
        q[i] = static_cast<float>(part.number());
    }
    const float length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    // Guards the normalizing below, which needs a length it can divide by. Finite parts can still
    // give an infinite length: 1e20 squared is 1e40, more than a float holds. A quaternion need
    // not come in at unit length, so [0, 0, 0, 2] passes and is scaled to [0, 0, 0, 1].
    if (!(length > 1e-6f) || !std::isfinite(length)) {
        return context.problem(node, "a quaternion of length 0 is no rotation");
    }
    out = Rotation(q[0], q[1], q[2], q[3]).normalized();
    return Outcome<void>::success();
}

// Appends the keys to the track in file order. track.property must be set before the call, since
// it decides how each value is read.
Outcome<void> readKeys(const DataNode& node, KeyframeTrack& track, AnimationFileContext& context) {
    // An empty list is refused because load and checkWithinLength call keys.back() on each track
    // without asking whether it has keys.
    if (!node.isList() || node.size() == 0)
        return context.mismatch(node, "a list of at least one key");
    for (std::size_t i = 0; i < node.size(); ++i) {
        const DataNode keyNode = node.element(i);
        if (!keyNode.isRecord())
            return context.mismatch(keyNode, "a key {\"time\": ..., \"value\": ...}");
        if (auto keys = context.onlyKeys(keyNode, {"time", "value"}); !keys)
            return keys;
        const auto time = keyNode.member("time");
        const auto value = keyNode.member("value");
        if (!time || !value)
            return context.problem(keyNode, "a key needs \"time\" and \"value\"");
        Keyframe key;
        if (auto read = context.readNumber(*time, 0.0f, key.time); !read)
            return read;
        // Times must rise strictly, so two neighbouring keys always have a time span between them
        // and the last key is the latest. The comparison is made on floats, after reading: times
        // that differ in the text but round to the same float are refused as equal.
        if (!track.keys.empty() && !(key.time > track.keys.back().time)) {
            return context.mismatch(*time, "a time after the previous key's (" +
                                               std::to_string(track.keys.back().time) + " s)");
        }
        // Only the half of the value that belongs to the track's property is filled: the rotation
        // for rotation tracks, the vector for position and scale. The other half keeps its
        // default.
        auto read = track.property == TrackProperty::rotation
                        ? readRotation(*value, key.value.rotation, context)
                        : FieldTraits<Vec3>::read(*value, key.value.vector, context);
        if (!read)
            return read;
        track.keys.push_back(key);
    }
    return Outcome<void>::success();
}

Outcome<void> readTrack(const DataNode& node, KeyframeClip& clip, AnimationFileContext& context) {
    if (!node.isRecord())
        return context.mismatch(node,
                                "a track {\"path\": ..., \"property\": ..., \"keys\": [...]}");
    if (auto keys = context.onlyKeys(node, {"path", "property", "keys"}); !keys)
        return keys;
    const auto path = node.member("path");
    const auto property = node.member("property");
    const auto keys = node.member("keys");
    if (!path || !property || !keys)
        return context.problem(node, "a track needs \"path\", \"property\" and \"keys\"");
    KeyframeTrack track;
    if (auto read = readPath(*path, track, context); !read)
        return read;
    if (auto read = readProperty(*property, track.property, context); !read)
        return read;
    // Two tracks for the same property of the same object would both set it, so the second is
    // refused. The path and property must already be read here; the keys need not be, which spares
    // reading those of a refused track.
    for (const KeyframeTrack& other : clip.tracks) {
        if (other.path == track.path && other.property == track.property) {
            return context.problem(node, "a second " +
                                             std::string(trackPropertyName(track.property)) +
                                             " track for the path \"" + track.path + "\"");
        }
    }
    if (auto read = readKeys(*keys, track, context); !read)
        return read;
    // Has to follow readKeys, as the arcs are measured from the finished keys.
    track.measureArcs();
    clip.tracks.push_back(std::move(track));
    return Outcome<void>::success();
}

// Tries the kinds from narrowest to widest. 3 is stored as an int32; 3000000000 is whole but too
// large for that, so it falls through and is stored as the float 3e9; 2.5 is stored as a float
// too.
Outcome<void> readArgument(const DataNode& node, OperationArgument& out,
                           AnimationFileContext& context) {
    if (node.isInteger() && node.integer() >= std::numeric_limits<std::int32_t>::min() &&
        node.integer() <= std::numeric_limits<std::int32_t>::max()) {
        out = static_cast<std::int32_t>(node.integer());
        return Outcome<void>::success();
    }
    if (node.isString()) {
        out = node.text();
        return Outcome<void>::success();
    }
    float number = 0.0f;
    // The lowest float as the minimum lets negative arguments through, unlike the times, whose
    // minimum is 0. The error of readNumber is dropped for one that names all three accepted
    // kinds.
    if (!node.isNumber() || !context.readNumber(node, -std::numeric_limits<float>::max(), number)) {
        return context.mismatch(node, "a whole number (int32), a number or a string");
    }
    out = number;
    return Outcome<void>::success();
}

Outcome<void> readEvent(const DataNode& node, KeyframeClip& clip, AnimationFileContext& context) {
    if (!node.isRecord())
        return context.mismatch(node, "an event {\"time\": ..., \"operation\": ...}");
    if (auto keys = context.onlyKeys(node, {"time", "operation", "argument"}); !keys)
        return keys;
    const auto time = node.member("time");
    const auto operation = node.member("operation");
    if (!time || !operation)
        return context.problem(node, "an event needs \"time\" and \"operation\"");
    ClipEvent event;
    if (auto read = context.readNumber(*time, 0.0f, event.time); !read)
        return read;
    // Only an empty or non-text name is refused. Whether an object offers such an operation is not
    // checked while loading.
    if (!operation->isString() || operation->text().empty())
        return context.mismatch(*operation, "an operation name");
    event.operation = operation->text();
    // The argument is optional; without it event.argument keeps its default value.
    if (const auto argument = node.member("argument")) {
        if (auto read = readArgument(*argument, event.argument, context); !read)
            return read;
    }
    clip.events.push_back(std::move(event));
    return Outcome<void>::success();
}

/// Refuses keys and events past the clip's length.
Outcome<void> checkWithinLength(const DataNode& root, const KeyframeClip& clip,
                                AnimationFileContext& context) {
    // Reports at the "length" entry rather than at the key or event, hence the index in the text.
    // The member is dereferenced unchecked, so this function may only be called when the root has
    // a "length".
    const auto beyond = [&](float time, const std::string& where) {
        return context.problem(*root.member("length"), where + " at " + std::to_string(time) +
                                                           " s lies beyond the clip's length");
    };
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        // Looking at the last key is enough, because readKeys made the times rise. A key exactly
        // at the length is allowed.
        if (clip.tracks[i].keys.back().time > clip.length) {
            return beyond(clip.tracks[i].keys.back().time, "a key of track " + std::to_string(i));
        }
    }
    // The events were sorted by load before this check, so i counts them in time order and the
    // earliest one past the end is reported.
    for (std::size_t i = 0; i < clip.events.size(); ++i) {
        if (clip.events[i].time > clip.length)
            return beyond(clip.events[i].time, "event " + std::to_string(i));
    }
    return Outcome<void>::success();
}

}  // namespace

ClipResult AssetTraits<KeyframeClip>::load(const AssetSource& source) {
    auto document = source.readDocument();
    if (!document)
        return ClipResult::failure(document.error());
    AnimationFileContext context(source);
    const DataNode root = document.value().root();
    const auto fail = [](const Outcome<void>& failed) {
        return ClipResult::failure(failed.error());
    };
    if (!root.isRecord())
        return fail(context.mismatch(root, "an animation clip record"));
    if (auto keys = context.onlyKeys(root, {"length", "loop", "tracks", "events"}); !keys)
        return fail(keys);

    KeyframeClip clip;
    if (const auto loop = root.member("loop")) {
        if (auto read = FieldTraits<bool>::read(*loop, clip.loop, context); !read)
            return fail(read);
    }
    // Tracks are read before events whatever their order in the file. Either list may be absent,
    // which leaves it empty.
    for (const char* listName : {"tracks", "events"}) {
        const auto list = root.member(listName);
        if (!list)
            continue;
        if (!list->isList())
            return fail(context.mismatch(*list, std::string("a list of ") + listName));
        for (std::size_t i = 0; i < list->size(); ++i) {
            // Comparing with a string_view compares the text; two const char pointers would
            // compare addresses.
            auto read = listName == std::string_view("tracks")
                            ? readTrack(list->element(i), clip, context)
                            : readEvent(list->element(i), clip, context);
            if (!read)
                return fail(read);
        }
    }
    // Events may be listed in any order in the file. The stable sort keeps events of equal time in
    // file order, so an author can decide which of them comes first.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });

    // A given length may exceed the last key or event, leaving a hold at the end, but may not cut
    // one off. Without one, the clip ends at its latest key or event: keys at 0 and 2 and an event
    // at 2.5 give 2.5.
    if (const auto length = root.member("length")) {
        if (auto read = context.readNumber(*length, 0.0f, clip.length); !read)
            return fail(read);
        if (auto within = checkWithinLength(root, clip, context); !within)
            return fail(within);
    } else {
        for (const KeyframeTrack& track : clip.tracks)
            clip.length = std::max(clip.length, track.keys.back().time);
        for (const ClipEvent& event : clip.events)
            clip.length = std::max(clip.length, event.time);
    }
    return std::shared_ptr<const KeyframeClip>(std::make_shared<KeyframeClip>(std::move(clip)));
}

}  // namespace engine
