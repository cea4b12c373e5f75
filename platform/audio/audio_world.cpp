#include "platform/audio/audio_world.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioWorld::~AudioWorld() {
    for (Slot& slot : slots_) {
        if (slot.source) {
            slot.source->stopAll(time_);
        }
    }
}

SoundSourceId AudioWorld::createSource(std::string name) {
    std::uint32_t index = 0;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    // Generation 0 is the empty id, so it is skipped, also when the counter wraps.
    if (++slot.generation == 0) {
        ++slot.generation;
    }
    const SoundSourceId id{index, slot.generation};
    slot.source.reset(new SoundSource(*this, id, std::move(name)));
    return id;
}

void AudioWorld::destroySource(SoundSourceId id) {
    SoundSource* source = find(id);
    if (source == nullptr) {
        return;
    }
    source->stopAll(time_);
    slots_[id.index].source.reset();
    freeSlots_.push_back(id.index);
}

void AudioWorld::update(float seconds) {
    // Written so that NaN, like a negative time, counts as 0; an infinite step would end
    // every sound at once and leave the clock unusable.
    const bool usable = seconds > 0.0f && std::isfinite(seconds);
    const double to = time_ + (usable ? static_cast<double>(seconds) : 0.0);
    for (Slot& slot : slots_) {
        if (slot.source) {
            slot.source->advance(to);
        }
    }
    time_ = to;
}

void AudioWorld::setListener(Vec3 position, Rotation orientation) {
    device_.setListener(position, orientation);
}

void AudioWorld::noteStarted(const VoiceStart& start) {
    recent_.push_back({start.voice, start.clip->name(), start.position});
    if (recent_.size() > kRecentVoices)
        recent_.pop_front();
}

}  // namespace engine
