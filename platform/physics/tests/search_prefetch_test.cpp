// The pair searches walked ahead of a run of placings are worth their memory only if they
// are the ones Bullet's broadphase then makes, with the volume it makes them with. A change
// of Bullet's rules would not change behaviour, only waste the walk: this tells it.
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <random>
#include <vector>

#include "platform/physics/search_prefetch.h"

namespace engine::physics_detail {
namespace {

bool sameVolume(const btDbvtVolume& a, const btDbvtVolume& b) {
    return a.Mins() == b.Mins() && a.Maxs() == b.Maxs();
}

TEST(SearchPrefetch, ExpectsTheSearchesOfBulletsBroadphaseWithTheirVolumes) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    broadphase.setVelocityPrediction(1.5f);
    std::mt19937 random(11);
    std::uniform_real_distribution<float> place(-20.0f, 20.0f);
    std::uniform_real_distribution<float> stride(-0.3f, 0.3f);
    const btVector3 halfSize(0.4f, 0.9f, 0.4f);
    // Level pieces that never move, in the fixed set after a few collide passes.
    std::vector<btBroadphaseProxy*> pieces;
    for (int i = 0; i < 200; ++i) {
        const btVector3 centre(place(random), 0, place(random));
        pieces.push_back(broadphase.createProxy(centre - btVector3(1, 1, 1),
                                                centre + btVector3(1, 1, 1), 0, nullptr, -1, -1,
                                                &dispatcher));
    }
    std::vector<btBroadphaseProxy*> walkers;
    std::vector<btVector3> centres;
    for (int i = 0; i < 40; ++i) {
        centres.emplace_back(place(random), 0, place(random));
        walkers.push_back(broadphase.createProxy(
            centres.back() - halfSize, centres.back() + halfSize, 0, nullptr, -1, -1, &dispatcher));
    }
    for (int i = 0; i < 4; ++i)
        broadphase.calculateOverlappingPairs(&dispatcher);

    int searches = 0;
    int stays = 0;
    int leftFixedSet = 0;
    for (int step = 0; step < 60; ++step) {
        for (std::size_t w = 0; w < walkers.size(); ++w) {
            SCOPED_TRACE(::testing::Message() << "step " << step << ", walker " << w);
            auto& proxy = *static_cast<btDbvtProxy*>(walkers[w]);
            // Mostly strides; now and then a jump clear of the fattened volume.
            centres[w] += step % 17 == 0 ? btVector3(place(random), 0, place(random))
                                         : btVector3(stride(random), 0, stride(random));
            const btVector3 low = centres[w] - halfSize;
            const btVector3 high = centres[w] + halfSize;
            SearchPrefetch prefetch;
            prefetch.expect(broadphase, proxy, low, high);
            const btDbvtVolume before = proxy.leaf->volume;
            const int fixedBefore = broadphase.m_sets[1].m_leaves;
            const unsigned updatesBefore = broadphase.m_updates_done;
            broadphase.setAabb(&proxy, low, high, &dispatcher);
            const bool searched = broadphase.m_updates_done != updatesBefore ||
                                  broadphase.m_sets[1].m_leaves != fixedBefore;
            ASSERT_EQ(prefetch.expected().size(), searched ? 1u : 0u);
            if (searched) {
                EXPECT_TRUE(sameVolume(prefetch.expected().front(), proxy.leaf->volume));
                ++searches;
                leftFixedSet += broadphase.m_sets[1].m_leaves != fixedBefore ? 1 : 0;
            } else {
                EXPECT_TRUE(sameVolume(before, proxy.leaf->volume));
                ++stays;
            }
            prefetch.walk(broadphase);
            EXPECT_TRUE(prefetch.expected().empty());
        }
        broadphase.calculateOverlappingPairs(&dispatcher);
    }
    // Both kinds of placing were seen, and walkers resting in the fixed set moved back out.
    EXPECT_GT(searches, 100);
    EXPECT_GT(stays, 100);
    EXPECT_GT(leftFixedSet, 0);
    for (const auto& proxies : {pieces, walkers}) {
        for (btBroadphaseProxy* proxy : proxies)
            broadphase.destroyProxy(proxy, &dispatcher);
    }
}

}  // namespace
}  // namespace engine::physics_detail
