// Trigger contact reports: after each step, the (trigger, solid volume) pairs that overlap
// are compared with those of the previous step.

#include <algorithm>

#include "platform/physics/volume_queries.h"
#include "platform/physics/world_state.h"

namespace engine::physics_detail {
namespace {

// The solid volumes overlapping an active trigger volume.
std::vector<std::uint32_t> overlapsOf(WorldState& state, std::uint32_t trigger) {
    VolumeRecord& record = state.volumes.at(trigger);
    VolumeRules rules;
    rules.hitTriggers = false;
    rules.excludeBody = record.body;
    rules.meetVolume = trigger;
    // Two volumes that never move would only report each other forever.
    rules.onlyMovingBodies = state.bodies.at(record.body).kind == BodyKind::Static;
    std::vector<std::uint32_t> found;
    for (const Contact& contact : contactsOf(state, *record.triggerObject, rules)) {
        found.push_back(contact.volume);
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

TriggerEvent eventOf(ContactPhase phase, const TriggerPair& pair) {
    return {phase, pair.trigger, pair.other, pair.triggerUserData, pair.otherUserData};
}

}  // namespace

void WorldState::updateTriggerEvents() {
    std::vector<TriggerPair> current;
    volumes.forEach([&](std::uint32_t trigger, VolumeRecord& record) {
        if (!record.isTrigger || !isActive(trigger))
            return;
        for (const std::uint32_t other : overlapsOf(*this, trigger)) {
            current.push_back({volumes.handleOf(trigger), volumes.handleOf(other), record.userData,
                               volumes.at(other).userData});
        }
    });
    std::sort(current.begin(), current.end(),
              [](const TriggerPair& a, const TriggerPair& b) { return a.key() < b.key(); });

    // Both lists are sorted by (trigger, other): one merge gives enter, stay and leave.
    events.clear();
    auto before = triggerPairs.begin();
    auto now = current.begin();
    while (before != triggerPairs.end() || now != current.end()) {
        if (now == current.end() || (before != triggerPairs.end() && before->key() < now->key())) {
            events.push_back(eventOf(ContactPhase::Leave, *before++));
        } else if (before == triggerPairs.end() || now->key() < before->key()) {
            events.push_back(eventOf(ContactPhase::Enter, *now++));
        } else {
            events.push_back(eventOf(ContactPhase::Stay, *now++));
            ++before;
        }
    }
    triggerPairs = std::move(current);
}

}  // namespace engine::physics_detail
