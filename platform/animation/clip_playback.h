#pragma once

#include <cstddef>
#include <vector>

#include "platform/animation/keyframe_clip.h"

namespace engine {

/// An event that a step of playing passed.
struct PassedEvent {
    const ClipEvent* event = nullptr;
    double clipSecondsIntoStep = 0.0;  ///< how far into the step, in clip time
};

/// std::fmod(played, length), bit for bit; without the library's bit-by-bit loop when played
/// is less than 2^29 lengths.
double loopRemainder(double played, float length);

/// Where one playing of a clip is, and which of its events each step passes. A looping clip
/// passes each event once per pass over its time; a clip played once stops at its end and
/// passes each event once.
class ClipPlayback {
  public:
    /// A step over more passes of a looping clip than this passes the events of only the
    /// last ones, so that a stalled frame cannot call operations without end.
    static constexpr double kMaxPassesPerStep = 1000.0;

    ClipPlayback() = default;
    /// At the clip's start; nothing passed yet, not even events at time 0. The clip loops as
    /// its file says, or as `loop` says (a clip of length 0 never loops).
    explicit ClipPlayback(const KeyframeClip& clip) : ClipPlayback(clip, clip.loop) {}
    ClipPlayback(const KeyframeClip& clip, bool loop)
        : clip_(&clip), loops_(loop && clip.length > 0.0f) {}

    /// Moves on by `clipSeconds` (negative counts as 0) and appends the events passed, in
    /// time order. The first step passes events at time 0, also a step of 0 seconds.
    void advance(double clipSeconds, std::vector<PassedEvent>& passed);

    /// The time within the clip to show (unit: s).
    float clipTime() const;
    /// Seconds played divided by the clip's length; a clip of length 0 counts as played.
    double playedFraction() const;
    /// A clip played once has reached its end.
    bool finished() const;

  private:
    const KeyframeClip* clip_ = nullptr;
    bool loops_ = false;
    double played_ = 0.0;       ///< clip seconds played since the start, loops unrolled
    double passedUpTo_ = -1.0;  ///< events at clip seconds up to here have been passed
};

}  // namespace engine
