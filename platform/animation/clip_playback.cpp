#include "platform/animation/clip_playback.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

void ClipPlayback::advance(double clipSeconds, std::vector<PassedEvent>& passed) {
    if (clip_ == nullptr)
        return;
    const double start = played_;
    const double step = std::isfinite(clipSeconds) && clipSeconds > 0.0 ? clipSeconds : 0.0;
    const double length = static_cast<double>(clip_->length);
    // Kept finite so that the time shown stays a time of the clip.
    played_ = loops_ ? std::min(played_ + step, std::numeric_limits<double>::max())
                     : std::min(played_ + step, length);

    const auto pass = [&](double at, const ClipEvent& event) {
        if (at > passedUpTo_ && at <= played_)
            passed.push_back({&event, std::max(at - start, 0.0)});
    };
    if (!loops_) {
        for (const ClipEvent& event : clip_->events)
            pass(static_cast<double>(event.time), event);
    } else {
        const double lastPass = std::floor(played_ / length);
        if (!std::isfinite(lastPass)) {
            passedUpTo_ = played_;
            return;  // so far that no pass can be told from the next
        }
        const double firstPass =
            std::max({0.0, std::floor(std::max(passedUpTo_, 0.0) / length) - 1.0,
                      lastPass - kMaxPassesPerStep});
        // The passes are numbered, not counted up in a double: past 2^53 clip lengths adding
        // 1 no longer changes a double, and a pass that cannot be told from the one before
        // it is the same pass.
        const auto passes = static_cast<long>(lastPass - firstPass);
        for (long index = 0; index <= passes; ++index) {
            const double round = firstPass + static_cast<double>(index);
            if (index > 0 && round == firstPass + static_cast<double>(index - 1))
                break;
            for (const ClipEvent& event : clip_->events) {
                pass(round * length + static_cast<double>(event.time), event);
            }
        }
    }
    passedUpTo_ = played_;
}

float ClipPlayback::clipTime() const {
    if (clip_ == nullptr)
        return 0.0f;
    if (!loops_)
        return static_cast<float>(played_);
    return static_cast<float>(std::fmod(played_, static_cast<double>(clip_->length)));
}

double ClipPlayback::playedFraction() const {
    if (clip_ == nullptr || clip_->length <= 0.0f)
        return 1.0;
    return played_ / static_cast<double>(clip_->length);
}

bool ClipPlayback::finished() const {
    return clip_ != nullptr && !loops_ && played_ >= static_cast<double>(clip_->length);
}

}  // namespace engine
