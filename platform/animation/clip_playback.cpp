#include "platform/animation/clip_playback.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

double loopRemainder(double played, float clipLength) {
    const double length = static_cast<double>(clipLength);
    // A quotient below 2^29 times a length of a float's 24 bits is a product of at most 53
    // bits, so whole * length is exact. A remainder is always exact too, so when the one
    // subtraction lands in [0, length) it is the remainder itself; rounding cannot move a
    // difference outside that range into it, as both ends are numbers.
    constexpr double kExactQuotients = 536870912.0;  // 2^29
    const double quotient = played / length;
    if (quotient >= 0.0 && quotient < kExactQuotients) {
        const double whole = static_cast<double>(static_cast<std::int64_t>(quotient));
        const double rest = played - whole * length;
        if (rest >= 0.0 && rest < length)
            return rest;
    }
    return std::fmod(played, length);
}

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
    } else if (!clip_->events.empty()) {  // most looping clips have none, and nothing to count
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
    return static_cast<float>(loopRemainder(played_, clip_->length));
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
