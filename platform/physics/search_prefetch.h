#pragma once

// Asking memory ahead for the broadphase's pair searches of a run of placings. Private to the
// physics folder.

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <cstdint>
#include <vector>

namespace engine::physics_detail {

/// Bullet's broadphase looks for the new neighbours of an object right as its box is set, if
/// the box left the object's fattened volume: a walk down both of its trees, far larger than
/// the cache, in which nearly every node waits on memory, one after the other. The boxes of a
/// run of bodies about to be placed tell beforehand which of them will look and with what
/// volume. Walking those searches together, a level of the trees at a time, asks for every
/// node of a level at once, so that the waits overlap; the searches themselves then find
/// their nodes in the cache. Only memory is asked for: what Bullet does stays as it was.
class SearchPrefetch {
  public:
    /// Notes the search Bullet's setAabb will make when `proxy` gets the box low..high, if it
    /// will make one.
    void expect(const btDbvtBroadphase& broadphase, const btDbvtProxy& proxy, const btVector3& low,
                const btVector3& high);
    /// Walks the noted searches through both trees as they stand now, asking memory for the
    /// nodes they meet and for the proxies of the leaves they reach; then forgets them.
    void walk(const btDbvtBroadphase& broadphase);
    /// The volumes of the searches noted and not yet walked.
    const std::vector<btDbvtVolume>& expected() const { return searches_; }

  private:
    struct Visit {
        const btDbvtNode* node;
        std::uint32_t search;
    };
    std::vector<btDbvtVolume> searches_;
    std::vector<Visit> level_;
    std::vector<Visit> nextLevel_;
};

}  // namespace engine::physics_detail
