#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"

namespace engine {

class AudioWorld;

/// A point in the world that plays sounds: its own clip (play, play after a delay, stop) and
/// any number of overlapping one-shots. Created and owned by an AudioWorld.
///
/// A switched-off source is silent: switching it off stops everything it plays and cancels a
/// delayed start, and while off it starts nothing. Switching it on again resumes nothing.
class SoundSource {
  public:
    SoundSource(const SoundSource&) = delete;
    SoundSource& operator=(const SoundSource&) = delete;

    SoundSourceId id() const { return id_; }
    const std::string& name() const { return name_; }

    /// The clip that play and playAfter start. Changing it does not touch a clip already
    /// playing; it applies from the next start.
    void setClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }

    // The two setters below run on every play call, often each frame, mostly with what the
    // source has already: that test is inline, the device is told out of line.

    /// 0 to 1 (clamped; NaN counts as 0); applies at once to everything the source plays.
    void setVolume(float volume) {
        const float clamped = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;  // NaN counts as 0
        if (clamped != volume_)
            applyVolume(clamped);  // else every voice already has its gain
    }
    float volume() const { return volume_; }
    void setPosition(Vec3 position) {
        const bool moved = !(position == position_);
        position_ = position;  // even unmoved: keeps the sign of a zero as given
        if (moved)
            movePlayingVoices();
    }
    Vec3 position() const { return position_; }
    /// Whether the source's own clip starts over at its end (one-shots never loop). Applies
    /// from the next start.
    void setLoop(bool loop) { loop_ = loop; }
    bool loops() const { return loop_; }

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    /// Starts the clip from its beginning now, replacing what the source's own clip was
    /// playing and cancelling a delayed start. Does nothing when switched off or without clip.
    void play();
    /// Starts the clip `seconds` from now (at once for 0, negative or non-finite). A later call
    /// replaces an earlier start not yet due; what plays meanwhile goes on until the start. The
    /// clip is the one set when the start comes due.
    void playAfter(float seconds);
    /// Stops the source's own clip and cancels a delayed start; one-shots play on.
    void stop();
    /// Plays `clip` once, on top of whatever the source plays, at the source's volume times
    /// `volumeScale` (negative or NaN counts as 0; above 1 is louder).
    void playOverlapping(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

    /// Whether the source's own clip is sounding (not counting a start still waiting).
    bool isPlaying() const { return main_.has_value(); }
    /// Whether a delayed start is waiting to come due.
    bool hasPendingStart() const { return pendingStart_.has_value(); }
    std::size_t playingOneShotCount() const { return oneShots_.size(); }

  private:
    friend class AudioWorld;

    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        double startTime;  ///< unit: s
        float volumeScale;
        bool loop;
    };

    SoundSource(AudioWorld& world, SoundSourceId id, std::string name)
        : world_(world), id_(id), name_(std::move(name)) {}

    /// Moves the source on to audio time `to`: starts what comes due, ends what ran out.
    /// Unit: s.
    void advance(double to);
    void applyVolume(float clamped);
    /// Moves every voice playing to position_.
    void movePlayingVoices();
    Voice startVoice(std::shared_ptr<const AudioClip> clip, double time, float volumeScale,
                     bool loop, bool oneShot);
    void stopVoice(const Voice& voice, double time);
    /// Ends the voice if it played to its end by `time`; true if it did.
    bool endIfFinished(const Voice& voice, double time);
    void stopMain(double time);
    void stopAll(double time);
    float gainOf(const Voice& voice) const { return volume_ * voice.volumeScale; }

    AudioWorld& world_;
    SoundSourceId id_;
    std::string name_;
    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    Vec3 position_;
    bool loop_ = false;
    bool enabled_ = true;
    std::optional<Voice> main_;
    std::vector<Voice> oneShots_;
    std::optional<double> pendingStart_;  ///< audio time of a delayed start; unit: s
};

}  // namespace engine
