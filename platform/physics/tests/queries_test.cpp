#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "platform/physics/tests/physics_fixture.h"

namespace engine::testing {
namespace {

class Queries : public PhysicsFixture {};

TEST_F(Queries, RayCastFindsTheNearestVolumeWithPointNormalAndDistance) {
    VolumeDesc far = box({0.5f, 0.5f, 0.5f});
    far.userData = 7;
    make(BodyKind::Static, {0, 0, 10}, far);
    VolumeDesc near = box({0.5f, 0.5f, 0.5f});
    near.userData = 42;
    const Made nearBox = make(BodyKind::Static, {0, 0, 5}, near);

    const auto hit = world.castRay({0, 0, 0}, {0, 0, 2});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->volume, nearBox.volume);
    EXPECT_EQ(hit->userData, 42u);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);

    EXPECT_FALSE(world.castRay({0, 0, 0}, {0, 0, 1}, 4.4f).has_value()) << "beyond the length";
    EXPECT_TRUE(world.castRay({0, 0, 0}, {0, 0, 1}, 4.6f).has_value());
    EXPECT_FALSE(world.castRay({0, 0, 0}, {0, 0, -1}).has_value()) << "nothing behind";
}

TEST_F(Queries, LineCastStopsAtItsEnd) {
    const Made target = make(BodyKind::Static, {3, 0, 0}, sphere(0.5f));
    EXPECT_FALSE(world.castLine({0, 0, 0}, {2.4f, 0, 0}).has_value());
    const auto hit = world.castLine({0, 0, 0}, {6, 0, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->volume, target.volume);
    EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
}

TEST_F(Queries, RaysDoNotHitTheVolumeTheyStartInside) {
    // An enemy casting its sight line from its own centre must see past its own body.
    const Made self = make(BodyKind::Kinematic, {0, 0, 0}, box({0.5f, 1, 0.5f}));
    const Made wall = make(BodyKind::Static, {0, 0, 4}, box({2, 2, 0.1f}));
    const auto hit = world.castLine({0, 0, 0}, {0, 0, 8});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->volume, wall.volume);
    EXPECT_NE(hit->volume, self.volume);
}

TEST_F(Queries, ALineFromInsideACrowdMeetsTheNearestBodyItEntersFromOutside) {
    // Upright capsules of radius 0.4 standing inside one another along x, the line cast from
    // the first one's centre along +x; each capsule's near face is at its x - 0.4. Those the
    // line starts in are passed over, whatever order they entered the world in.
    VolumeDesc capsule;
    capsule.shape = CapsuleShape{0.4f, 2.0f};
    struct Case {
        std::vector<float> xs;  // in the order they are made
        int nearest;            // index into xs, -1: no hit
    };
    const std::vector<Case> cases = {
        {{0.0f, 0.3f, 1.5f, 2.5f}, 2},
        {{2.5f, 1.5f, 0.3f, 0.0f}, 1},
        {{3.0f, 0.2f, 5.0f, 0.0f, 0.7f}, 4},
        {{0.0f, 0.1f, 0.2f}, -1},
    };
    for (const Case& c : cases) {
        PhysicsWorld crowd;
        std::vector<VolumeHandle> volumes;
        for (const float x : c.xs) {
            BodyDesc desc;
            desc.kind = BodyKind::Kinematic;
            desc.pose.position = {x, 1, 0};
            const auto body = crowd.createBody(desc);
            ASSERT_TRUE(body);
            const auto volume = crowd.addVolume(body.value(), capsule);
            ASSERT_TRUE(volume);
            volumes.push_back(volume.value());
        }
        const auto hit = crowd.castLine({0, 1, 0}, {8, 1, 0});
        if (c.nearest < 0) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        const auto nearest = static_cast<std::size_t>(c.nearest);
        EXPECT_EQ(hit->volume, volumes[nearest]);
        // Bullet places a hit on a rounded shape within 1 cm of its surface.
        EXPECT_NEAR(hit->point.x, c.xs[nearest] - 0.4f, 0.01f);
    }
}

TEST_F(Queries, LinesGrazingRoundedShapesHitOnlyWhatTheyTouch) {
    // A capsule of radius 0.4 whose axis runs from y = -0.6 to 0.6 and a sphere of radius 0.5,
    // each alone at `at`, in each kind of body, and the capsule lying along x too. Lines
    // just inside and just outside their surfaces, past the ends of the axis, along it and
    // short of the shape: a line that misses is never tested exactly, so a wrong distance
    // would lose hits.
    VolumeDesc capsule;
    capsule.shape = CapsuleShape{0.4f, 2.0f};
    struct Line {
        Vec3 from;
        Vec3 to;
        bool hits;
    };
    struct Case {
        VolumeDesc volume;
        Rotation turn;
        std::vector<Line> lines;
    };
    const Vec3 at{5, 1, -2};
    const Rotation upright;
    const Rotation lying = Rotation::angleAxis(90, {0, 0, 1});
    const std::vector<Case> cases = {
        {capsule,
         upright,
         {{{0.38f, 0, -3}, {0.38f, 0, 3}, true},
          {{0.5f, 0, -3}, {0.5f, 0, 3}, false},
          {{0, 0.95f, -3}, {0, 0.95f, 3}, true},  // over the top cap
          {{0.3f, 0.95f, -3}, {0.3f, 0.95f, 3}, false},
          {{-2, 0.9f, -2}, {2, 0.9f, 2}, true},   // across the top cap
          {{0.35f, -3, 0}, {0.35f, 3, 0}, true},  // along the axis
          {{0.45f, -3, 0}, {0.45f, 3, 0}, false},
          {{0, 3, -2}, {0, -3, 2}, true},
          {{0, 0, -3}, {0, 0, -0.5f}, false},  // ends short of it
          {{0, -3, -3}, {0, -1.1f, -0.5f}, false}}},
        {capsule,
         lying,
         {{{0.9f, 0, -3}, {0.9f, 0, 3}, true},  // past the axis's end, inside the cap
          {{0.9f, 0.35f, -3}, {0.9f, 0.35f, 3}, false},
          {{0, 0.38f, -3}, {0, 0.38f, 3}, true},
          {{0, 0.5f, -3}, {0, 0.5f, 3}, false}}},
        {sphere(0.5f),
         upright,
         {{{0.48f, 0, -3}, {0.48f, 0, 3}, true},
          {{0.3f, 0.38f, -3}, {0.3f, 0.38f, 3}, true},
          {{0.6f, 0, -3}, {0.6f, 0, 3}, false},
          {{0, 0, 3}, {0, 0, 0.6f}, false}}},
    };
    for (const Case& c : cases) {
        for (const BodyKind kind : {BodyKind::Static, BodyKind::Kinematic, BodyKind::Dynamic}) {
            PhysicsWorld alone;
            BodyDesc desc;
            desc.kind = kind;
            desc.useGravity = false;
            desc.pose.position = at;
            desc.pose.rotation = c.turn;
            const auto body = alone.createBody(desc);
            ASSERT_TRUE(body);
            ASSERT_TRUE(alone.addVolume(body.value(), c.volume));
            for (const Line& line : c.lines) {
                EXPECT_EQ(alone.castLine(at + line.from, at + line.to).has_value(), line.hits)
                    << "from " << line.from.x << ", " << line.from.y << ", " << line.from.z
                    << " to " << line.to.x << ", " << line.to.y << ", " << line.to.z;
            }
        }
    }
}

TEST_F(Queries, ALineThroughAPileOfVolumesHitsTheNearestOfWhatEachAloneWouldGive) {
    // Capsules, spheres and boxes, solid and trigger, turned every way, in every kind of
    // body, heaped inside one another; lines between points of the heap, many of them
    // starting inside volumes. Each volume is on a layer of its own, so a cast limited to
    // one layer is that volume alone, tested exactly: a cast over all of them must give the
    // nearest of those hits, to the bit. A bound that put a volume's hit later than it lies
    // would lose the nearer hit.
    std::mt19937 random(2024);
    const auto uniform = [&](float low, float high) {
        return low + (high - low) * static_cast<float>(random() >> 8) * 0x1p-24f;
    };
    const auto point = [&] { return Vec3{uniform(-3, 3), uniform(0, 3), uniform(-3, 3)}; };
    const BodyKind kinds[] = {BodyKind::Static, BodyKind::Kinematic, BodyKind::Dynamic};
    for (int pile = 0; pile < 6; ++pile) {
        PhysicsWorld heap;
        std::vector<int> layers;
        std::vector<Vec3> centres;
        for (int layer = 0; layer < 32; ++layer) {
            if (layer == PhysicsLayers::kIgnoreRaysLayer)
                continue;
            BodyDesc body;
            body.kind = kinds[layer % 3];
            body.useGravity = false;
            body.pose.position = point();
            body.pose.rotation = Rotation::angleAxis(uniform(0, 360), point() + Vec3{0, 0.1f, 0});
            const auto made = heap.createBody(body);
            ASSERT_TRUE(made);
            VolumeDesc volume;
            volume.layer = layer;
            volume.isTrigger = layer % 7 == 0;
            volume.offset.position = {uniform(-0.3f, 0.3f), uniform(-0.3f, 0.3f), 0};
            switch (layer % 3) {
                case 0:
                    volume.shape = CapsuleShape{uniform(0.2f, 0.6f), uniform(0.5f, 3.0f)};
                    break;
                case 1:
                    volume.shape = SphereShape{uniform(0.2f, 0.8f)};
                    break;
                default:
                    volume.shape =
                        BoxShape{{uniform(0.1f, 0.8f), uniform(0.1f, 0.8f), uniform(0.1f, 0.8f)}};
            }
            ASSERT_TRUE(heap.addVolume(made.value(), volume));
            layers.push_back(layer);
            centres.push_back(body.pose.position);
        }
        for (int line = 0; line < 60; ++line) {
            // Half the lines start where a figure's eye would be: at a volume's body.
            const Vec3 from = line % 2 == 0
                                  ? centres[static_cast<std::size_t>(line / 2) % centres.size()]
                                  : point();
            const Vec3 to = point();
            std::optional<QueryHit> nearest;
            std::vector<VolumeHandle> equallyNear;
            for (const int layer : layers) {
                const auto alone = heap.castLine(from, to, {LayerMask::of(layer)});
                if (!alone || (nearest && alone->distance > nearest->distance))
                    continue;
                if (!nearest || alone->distance < nearest->distance)
                    equallyNear.clear();
                nearest = alone;
                equallyNear.push_back(alone->volume);
            }
            const auto hit = heap.castLine(from, to);
            ASSERT_EQ(hit.has_value(), nearest.has_value()) << "pile " << pile << " line " << line;
            if (!hit)
                continue;
            EXPECT_EQ(hit->distance, nearest->distance) << "pile " << pile << " line " << line;
            EXPECT_NE(std::find(equallyNear.begin(), equallyNear.end(), hit->volume),
                      equallyNear.end())
                << "pile " << pile << " line " << line;
        }
    }
}

TEST_F(Queries, LayerMasksAndTheIgnoreRaysLayer) {
    constexpr int kEnemy = 8;
    const Made enemy = make(BodyKind::Static, {0, 0, 3}, box({0.5f, 0.5f, 0.5f}, kEnemy));
    const Made hidden =
        make(BodyKind::Static, {0, 0, 2}, box({0.5f, 0.5f, 0.1f}, PhysicsLayers::kIgnoreRaysLayer));
    const Made wall = make(BodyKind::Static, {0, 0, 6}, box({2, 2, 0.1f}));

    struct Case {
        const char* what;
        LayerMask mask;
        VolumeHandle expected;
    };
    const Case cases[] = {
        {"all layers still skip the ignore layer", LayerMask::all(), enemy.volume},
        {"a mask naming the ignore layer still skips it",
         LayerMask::of(PhysicsLayers::kIgnoreRaysLayer).with(0), wall.volume},
        {"only the default layer", LayerMask::of(0), wall.volume},
        {"only enemies", LayerMask::of(kEnemy), enemy.volume},
        {"an empty mask", LayerMask::none(), VolumeHandle{}},
    };
    for (const Case& c : cases) {
        const auto hit = world.castRay({0, 0, 0}, {0, 0, 1}, 100.0f, {c.mask});
        EXPECT_EQ(hit ? hit->volume : VolumeHandle{}, c.expected) << c.what;
    }
    // Sweeps and overlaps are not ray casts: they do meet the ignore layer.
    const auto sweep = world.sweepSphere({0, 0, 0}, 0.2f, {0, 0, 1}, 10.0f);
    ASSERT_TRUE(sweep.has_value());
    EXPECT_EQ(sweep->volume, hidden.volume);
}

TEST_F(Queries, TriggerVolumesFollowTheWorldSettingUnlessOverridden) {
    const Made zone = make(BodyKind::Static, {0, 0, 2}, trigger(box({1, 1, 0.5f})));
    const Made wall = make(BodyKind::Static, {0, 0, 5}, box({2, 2, 0.1f}));

    EXPECT_TRUE(world.queriesHitTriggers()) << "default";
    EXPECT_EQ(world.castRay({0, 0, 0}, {0, 0, 1})->volume, zone.volume);
    EXPECT_EQ(world.castRay({0, 0, 0}, {0, 0, 1}, {LayerMask::all(), TriggerHits::Ignore})->volume,
              wall.volume);
    EXPECT_EQ(world.volumesInSphere({0, 0, 2}, 0.1f).size(), 1u);

    world.setQueriesHitTriggers(false);
    EXPECT_EQ(world.castRay({0, 0, 0}, {0, 0, 1})->volume, wall.volume);
    EXPECT_EQ(world.castLine({0, 0, 0}, {0, 0, 9})->volume, wall.volume);
    EXPECT_EQ(world.sweepSphere({0, 0, 0}, 0.3f, {0, 0, 1}, 9.0f)->volume, wall.volume);
    EXPECT_TRUE(world.volumesInSphere({0, 0, 2}, 0.1f).empty());
    EXPECT_EQ(world.castRay({0, 0, 0}, {0, 0, 1}, {LayerMask::all(), TriggerHits::Include})->volume,
              zone.volume);
}

TEST_F(Queries, SphereSweepMeetsWhatARayWouldMissAndWhatItStartsIn) {
    // A ray along z passes beside the box; the swept sphere's width catches it.
    const Made offAxis = make(BodyKind::Static, {0.7f, 0, 4}, box({0.5f, 0.5f, 0.5f}));
    EXPECT_FALSE(world.castRay({0, 0, 0}, {0, 0, 1}, 10.0f).has_value());
    const auto hit = world.sweepSphere({0, 0, 0}, 0.5f, {0, 0, 1}, 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->volume, offAxis.volume);
    EXPECT_GT(hit->distance, 3.0f);
    EXPECT_LT(hit->distance, 3.5f);
    EXPECT_FALSE(world.sweepSphere({0, 0, 0}, 0.5f, {0, 0, 1}, 2.0f).has_value())
        << "beyond the distance";

    // Touching at the start: met at distance 0.
    const auto pressed = world.sweepSphere({0.7f, 0, 3.2f}, 0.5f, {0, 0, -1}, 10.0f);
    ASSERT_TRUE(pressed.has_value());
    EXPECT_EQ(pressed->volume, offAxis.volume);
    EXPECT_EQ(pressed->distance, 0.0f);
}

TEST_F(Queries, SphereOverlapListsEachVolumeOnceIncludingOnesPokingIn) {
    constexpr int kZombie = 9;
    // A body with two volumes inside the sphere: each volume counts once.
    const Made twoVolumes = make(BodyKind::Kinematic, {1, 0, 0}, box({0.2f, 0.2f, 0.2f}, kZombie));
    VolumeDesc second = box({0.2f, 0.2f, 0.2f}, kZombie);
    second.offset.position = {0, 1, 0};
    const VolumeHandle secondVolume = world.addVolume(twoVolumes.body, second).value();
    // Its centre is 5.3 away but its edge is 4.8 away: it pokes into a sphere of radius 5.
    const Made poking = make(BodyKind::Static, {0, 0, 5.3f}, box({0.5f, 0.5f, 0.5f}, kZombie));
    make(BodyKind::Static, {0, 0, 7}, box({0.5f, 0.5f, 0.5f}, kZombie));  // outside
    make(BodyKind::Static, {0, 0, -1}, box({0.5f, 0.5f, 0.5f}));          // other layer
    // A triangle mesh (one face) crossing the sphere.
    VolumeDesc mesh;
    mesh.shape = TriangleMeshShape{{{-1, -2, -3}, {1, -2, -3}, {0, 2, -3}}, {0, 1, 2}};
    mesh.layer = kZombie;
    const Made meshBody = make(BodyKind::Static, {0, 0, 0}, mesh);

    const auto hits = world.volumesInSphere({0, 0, 0}, 5.0f, {LayerMask::of(kZombie)});
    std::vector<VolumeHandle> found;
    for (const OverlapHit& hit : hits)
        found.push_back(hit.volume);
    std::sort(found.begin(), found.end());
    std::vector<VolumeHandle> expected{twoVolumes.volume, secondVolume, poking.volume,
                                       meshBody.volume};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
}

TEST_F(Queries, SwitchedOffAndRemovedVolumesAreNotFound) {
    const Made target = make(BodyKind::Static, {0, 0, 3}, box({0.5f, 0.5f, 0.5f}));
    ASSERT_TRUE(world.setVolumeEnabled(target.volume, false));
    EXPECT_FALSE(world.castRay({0, 0, 0}, {0, 0, 1}).has_value());
    EXPECT_TRUE(world.volumesInSphere({0, 0, 3}, 0.1f).empty());
    ASSERT_TRUE(world.setVolumeEnabled(target.volume, true));
    EXPECT_TRUE(world.castRay({0, 0, 0}, {0, 0, 1}).has_value());

    ASSERT_TRUE(world.setBodyEnabled(target.body, false));
    EXPECT_FALSE(world.castRay({0, 0, 0}, {0, 0, 1}).has_value());
    ASSERT_TRUE(world.setBodyEnabled(target.body, true));

    ASSERT_TRUE(world.removeBody(target.body));
    EXPECT_FALSE(world.castRay({0, 0, 0}, {0, 0, 1}).has_value());
    EXPECT_FALSE(world.isValid(target.volume));
    EXPECT_FALSE(world.volumeUserData(target.volume).has_value());
    EXPECT_FALSE(world.setVolumeEnabled(target.volume, true)) << "stale handle";
}

TEST_F(Queries, BadInputFindsNothing) {
    make(BodyKind::Static, {0, 0, 3}, box({0.5f, 0.5f, 0.5f}));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(world.castRay({0, 0, 0}, {0, 0, 0}).has_value());
    EXPECT_FALSE(world.castRay({0, 0, 0}, {0, 0, 1}, -1.0f).has_value());
    EXPECT_FALSE(world.castRay({0, 0, 0}, {0, 0, 1}, nan).has_value());
    EXPECT_FALSE(world.castRay({nan, 0, 0}, {0, 0, 1}).has_value());
    EXPECT_FALSE(world.castLine({0, 0, 1}, {0, 0, 1}).has_value());
    EXPECT_FALSE(world.sweepSphere({0, 0, 0}, 0.0f, {0, 0, 1}, 5.0f).has_value());
    EXPECT_TRUE(world.volumesInSphere({0, 0, 3}, -1.0f).empty());
}

}  // namespace
}  // namespace engine::testing
