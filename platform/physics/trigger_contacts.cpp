// Trigger contact reports: after each step, the (trigger, solid volume) pairs that overlap
// are compared with those of the previous step.
//
// The candidates are the broadphase's pairs of trigger objects with bodies, which the pair
// filter admits only where a report could follow; each is then tested exactly. So a step
// costs one exact test per trigger that has something of interest near it, and nothing for
// the many zones that have not.

#include <algorithm>
#include <utility>

#include "platform/physics/volume_queries.h"
#include "platform/physics/world_state.h"

namespace engine::physics_detail {
namespace {

TriggerEvent eventOf(ContactPhase phase, const TriggerPair& pair) {
    return {phase, pair.trigger, pair.other, pair.triggerUserData, pair.otherUserData};
}

bool byKey(const TriggerPair& a, const TriggerPair& b) {
    return a.key() < b.key();
}

bool isTrigger(const btCollisionObject& object) {
    return object.getUserIndex2() == static_cast<int>(ObjectKind::Trigger);
}

bool isBody(const btCollisionObject& object) {
    return object.getUserIndex2() == static_cast<int>(ObjectKind::Body);
}

}  // namespace

void WorldState::updateTriggerEvents() {
    std::vector<TriggerPair>& current = seenPairs;
    current.clear();
    btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        auto* zone = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        auto* other = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        if (isTrigger(*other))
            std::swap(zone, other);
        if (!isTrigger(*zone) || !isBody(*other))
            continue;
        const auto trigger = static_cast<std::uint32_t>(zone->getUserIndex());
        const VolumeRecord& record = volumes.at(trigger);
        VolumeRules rules;
        rules.hitTriggers = false;
        rules.excludeBody = record.body;
        rules.meetVolume = trigger;
        // Two volumes that never move would only report each other forever.
        rules.onlyMovingBodies = bodies.at(record.body).kind == BodyKind::Static;
        seenVolumes.clear();
        volumesTouching(*this, *zone, *other, rules, seenVolumes);
        std::sort(seenVolumes.begin(), seenVolumes.end());
        seenVolumes.erase(std::unique(seenVolumes.begin(), seenVolumes.end()), seenVolumes.end());
        for (const std::uint32_t volume : seenVolumes) {
            current.push_back({volumes.handleOf(trigger), volumes.handleOf(volume), record.userData,
                               volumes.at(volume).userData});
        }
    }
    // A volume belongs to one body and a body pairs once with a trigger, so no pair repeats.
    std::sort(current.begin(), current.end(), byKey);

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
    // The old list becomes the next step's working list, keeping its storage.
    std::swap(triggerPairs, current);
}

}  // namespace engine::physics_detail
