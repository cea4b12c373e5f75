// Trigger contact reports: after each step, the (trigger, solid volume) pairs that overlap
// are compared with those of the previous step.
//
// The candidates are the broadphase's pairs of bodies, which the pair filter admits only
// where a trigger of one may report a volume of the other (or their solids may touch); each
// trigger of such a pair is then tested exactly against the other body. So a step costs one
// exact test per trigger that has something of interest near it, and nothing for the many
// zones that have not.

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

bool isBody(const btCollisionObject& object) {
    return object.getUserIndex2() == static_cast<int>(ObjectKind::Body);
}

}  // namespace

void WorldState::addReportsOf(std::uint32_t bodyIndex, btCollisionObject& other) {
    for (const std::uint32_t trigger : bodies.at(bodyIndex).volumes) {
        const VolumeRecord& record = volumes.at(trigger);
        if (!record.isTrigger || !isActive(trigger))
            continue;
        VolumeRules rules;
        rules.hitTriggers = false;
        rules.excludeBody = bodyIndex;
        rules.meetVolume = trigger;
        // Two volumes that never move would only report each other forever.
        rules.onlyMovingBodies = bodies.at(bodyIndex).kind == BodyKind::Static;
        seenVolumes.clear();
        volumesTouching(*this, placedTrigger(trigger), other, rules, seenVolumes);
        std::sort(seenVolumes.begin(), seenVolumes.end());
        seenVolumes.erase(std::unique(seenVolumes.begin(), seenVolumes.end()), seenVolumes.end());
        for (const std::uint32_t volume : seenVolumes) {
            seenPairs.push_back({volumes.handleOf(trigger), volumes.handleOf(volume),
                                 record.userData, volumes.at(volume).userData});
        }
    }
}

void WorldState::updateTriggerEvents() {
    std::vector<TriggerPair>& current = seenPairs;
    current.clear();
    btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        auto& a = *static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        auto& b = *static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        if (!isBody(a) || !isBody(b))
            continue;
        addReportsOf(static_cast<std::uint32_t>(a.getUserIndex()), b);
        addReportsOf(static_cast<std::uint32_t>(b.getUserIndex()), a);
    }
    // A volume belongs to one body and two bodies pair once, so no pair repeats.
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
