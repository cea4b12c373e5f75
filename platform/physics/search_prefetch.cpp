#include "platform/physics/search_prefetch.h"

#include <utility>

#include "platform/base/memory_prefetch.h"

namespace engine::physics_detail {

void SearchPrefetch::expect(const btDbvtBroadphase& broadphase, const btDbvtProxy& proxy,
                            const btVector3& low, const btVector3& high) {
    // As setAabb decides: an object of the fixed set moves to the moving one and looks; a
    // moving one looks when its box jumped clear of its volume, or left it and widened it by
    // the margin and ahead in the direction it moves.
    btDbvtVolume box = btDbvtVolume::FromMM(low, high);
    if (proxy.stage == btDbvtBroadphase::STAGECOUNT || !Intersect(proxy.leaf->volume, box)) {
        searches_.push_back(box);
        return;
    }
    if (proxy.leaf->volume.Contain(box))
        return;
    const btVector3 moved = low - proxy.m_aabbMin;
    btVector3 ahead = (proxy.m_aabbMax - proxy.m_aabbMin) * btScalar(0.5) * broadphase.m_prediction;
    for (int axis = 0; axis < 3; ++axis) {
        if (moved[axis] < 0)
            ahead[axis] = -ahead[axis];
    }
    box.Expand(btVector3(gDbvtMargin, gDbvtMargin, gDbvtMargin));
    box.SignedExpand(ahead);
    searches_.push_back(box);
}

void SearchPrefetch::walk(const btDbvtBroadphase& broadphase) {
    if (searches_.empty())
        return;
    level_.clear();
    for (std::uint32_t search = 0; search < searches_.size(); ++search) {
        // The fixed set first, as Bullet searches it.
        for (const btDbvt* tree : {&broadphase.m_sets[1], &broadphase.m_sets[0]}) {
            if (tree->m_root != nullptr)
                level_.push_back({tree->m_root, search});
        }
    }
    while (!level_.empty()) {
        nextLevel_.clear();
        for (const Visit& visit : level_) {
            const btDbvtNode& node = *visit.node;
            if (!Intersect(node.volume, searches_[visit.search]))
                continue;
            if (node.isleaf()) {
                // Its proxy is what the pair filter reads of a neighbour found.
                prefetchLine(node.data);
                continue;
            }
            for (const btDbvtNode* child : node.childs) {
                // A node spans one or two lines: its first and last byte tell which.
                prefetchLine(child);
                prefetchLine(reinterpret_cast<const char*>(child) + sizeof(btDbvtNode) - 1);
                nextLevel_.push_back({child, visit.search});
            }
        }
        std::swap(level_, nextLevel_);
    }
    searches_.clear();
}

}  // namespace engine::physics_detail
