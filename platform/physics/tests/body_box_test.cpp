// A kinematic body's broadphase box is worked out by the engine instead of by Bullet's
// collision world; it must be the very box Bullet would give it, to the bit, or the
// broadphase (and with it the order of pairs and contacts) would drift from Bullet's own.
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "platform/physics/world_state.h"

namespace engine::physics_detail {
namespace {

struct Child {
    btTransform offset;
    std::shared_ptr<btCollisionShape> shape;
};

bool sameBits(const btVector3& a, const btVector3& b) {
    return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0;
}

btTransform randomPose(std::mt19937& random, float reach) {
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_real_distribution<float> place(-reach, reach);
    btQuaternion turn(unit(random), unit(random), unit(random), unit(random));
    // A yaw-only turn (an agent's) as often as a free one: zeros in the basis have signs.
    if (random() % 2 == 0)
        turn = btQuaternion(btVector3(0, 1, 0), unit(random) * SIMD_PI);
    return btTransform(turn.normalized(), btVector3(place(random), place(random), place(random)));
}

TEST(BodyBox, AKinematicBodysBoxIsTheOneBulletsCollisionWorldGivesIt) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);
    const btTransform identity = btTransform::getIdentity();
    const btTransform tilted(btQuaternion(btVector3(1, 2, 3).normalized(), 0.7f),
                             btVector3(0.3f, -0.2f, 1.1f));
    const auto capsule = std::make_shared<btCapsuleShape>(0.4f, 1.2f);
    const auto box = std::make_shared<btBoxShape>(btVector3(0.8f, 1.0f, 0.8f));
    const auto ball = std::make_shared<btSphereShape>(0.18f);
    const std::vector<std::vector<Child>> compounds{
        {{identity, capsule}},                                          // an agent's capsule
        {{identity, capsule}, {identity, box}},                         // with its zone's reach
        {{tilted, box}, {tilted.inverse(), ball}, {identity, capsule}}  // off centre and turned
    };
    std::mt19937 random(7);
    for (std::size_t c = 0; c < compounds.size(); ++c) {
        SCOPED_TRACE(c);
        BodyRecord record;
        record.compound = std::make_unique<BodyCompound>();
        for (const Child& child : compounds[c])
            record.compound->addChildShape(child.offset, child.shape.get());
        keepCompoundBox(record);
        btCollisionObject object;
        object.setCollisionShape(record.compound.get());
        object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        world.addCollisionObject(&object);
        for (int i = 0; i < 2000; ++i) {
            const btTransform placed = randomPose(random, i % 4 == 0 ? 5000.0f : 50.0f);
            object.setWorldTransform(placed);
            world.updateSingleAabb(&object);
            btVector3 low, high;
            compoundBox(record, placed, low, high);
            ASSERT_TRUE(sameBits(low, object.getBroadphaseHandle()->m_aabbMin)) << "pose " << i;
            ASSERT_TRUE(sameBits(high, object.getBroadphaseHandle()->m_aabbMax)) << "pose " << i;
        }
        world.removeCollisionObject(&object);
    }
}

}  // namespace
}  // namespace engine::physics_detail
