#pragma once

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/sound_source.h"

namespace engine {

/// The audio model of a running game: its sources, the audio clock, and the device they
/// play on. The frame loop advances it once per frame by the frame time, so what starts and
/// ends when depends only on the frame times, never on the wall clock.
class AudioWorld {
  public:
    /// A voice that started, as the heads-up display's captions read them.
    struct HeardVoice {
        VoiceId voice = 0;  ///< rises with each start
        std::string clip;   ///< the clip's asset name
        Vec3 position;      ///< where its source stood
    };
    /// How many recent starts recentVoices keeps.
    static constexpr std::size_t kRecentVoices = 32;

    /// `device` must outlive the world.
    explicit AudioWorld(AudioDevice& device) : device_(device) {}
    AudioWorld(const AudioWorld&) = delete;
    AudioWorld& operator=(const AudioWorld&) = delete;
    /// Stops every voice still playing.
    ~AudioWorld();

    SoundSourceId createSource(std::string name);
    /// Stops what the source plays and forgets it; its id then finds nothing.
    void destroySource(SoundSourceId id);
    /// The source, or nullptr when the id is empty or its source is destroyed.
    /// Inline: emitters look their source up on every play call.
    SoundSource* find(SoundSourceId id) {
        return const_cast<SoundSource*>(std::as_const(*this).find(id));
    }
    const SoundSource* find(SoundSourceId id) const {
        if (id.generation == 0 || id.index >= slots_.size())
            return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.source.get() : nullptr;
    }

    /// Advances the clock by `seconds` (negative or non-finite counts as 0).
    void update(float seconds);
    /// Audio time: the sum of all updates so far; unit: s. Plays requested between updates
    /// start at this time.
    double time() const { return time_; }

    void setListener(Vec3 position, Rotation orientation);

    /// The voices started most recently, oldest first.
    const std::deque<HeardVoice>& recentVoices() const { return recent_; }

  private:
    friend class SoundSource;

    struct Slot {
        std::unique_ptr<SoundSource> source;
        std::uint32_t generation = 0;
    };

    VoiceId nextVoiceId() { return ++lastVoiceId_; }
    AudioDevice& device() { return device_; }
    void noteStarted(const VoiceStart& start);

    AudioDevice& device_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    double time_ = 0.0;
    VoiceId lastVoiceId_ = 0;
    std::deque<HeardVoice> recent_;
};

}  // namespace engine
