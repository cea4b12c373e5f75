/*
 * Bakes walkable surfaces from the small floor plan and checks what nearest-point and path queries
 * answer on them, with expected numbers worked out from the plan's coordinates, the wall thickness
 * and the agent radius. Tests on the fixture start from a fresh default bake made in SetUp. The
 * plain tests bake their own surfaces, to compare tile sizes and worker counts, to provoke
 * refusals, or to follow a surface through clearing and rebaking. The last test stays with the
 * input geometry and bakes nothing.
 */
#include "platform/navigation/navigation_surface.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/navigation/tests/floor_plan.h"

namespace engine {
namespace {

using navigation_test::FloorPlan;
using navigation_test::Rect;

// NaN makes every ordered comparison false, so a range check that only asks whether a value is too
// small or too large lets it through. The tests feed it in as a point, a distance, a setting and a
// vertex.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

class NavigationSurfaceTest : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so the bodies can rely on a baked
    // surface and dereference its stats.
    void SetUp() override {
        const auto result = surface.bake(FloorPlan::build());
        ASSERT_TRUE(result.ok()) << result.error();
    }

    NavigationSurface surface;
};

// Looks at z alone, strictly between 4 and 6; callers must see to it that x lies along the
// corridor.
bool insideCorridor(Vec3 p) {
    return p.z > FloorPlan::kCorridor.z0 && p.z < FloorPlan::kCorridor.z1;
}

TEST_F(NavigationSurfaceTest, BakeReportsSizeAndTime) {
    const NavigationBakeStats& stats = *surface.stats();
    EXPECT_GT(stats.polygonCount, 0);
    EXPECT_GE(stats.tileCount, 1);
    // This counts the triangles handed in, walls included, not those of the resulting surface.
    EXPECT_EQ(stats.triangleCount, static_cast<int>(FloorPlan::build().triangleCount()));
    EXPECT_GT(stats.milliseconds, 0.0);
    // The closet's east wall is centred on x=46 and 0.2 thick, so its outer face is at 46.1. The
    // bounds therefore take in the obstacles and not just the floors.
    EXPECT_FLOAT_EQ(stats.boundsMax.x, 46.1f);
    EXPECT_FLOAT_EQ(stats.boundsMax.y, navigation_test::kWallHeight);
}

TEST_F(NavigationSurfaceTest, PointsOnTheFloorsAreTheirOwnNearestPoint) {
    // (10, 0, 5) lies in the west doorway, right where the room's floor and the corridor's floor
    // meet, so a break in the surface there would show.
    const Vec3 points[] = {{5, 0, 5},  {1, 0, 1},  {9, 0, 9}, {15, 0, 5},
                           {10, 0, 5}, {25, 0, 2}, {43, 0, 3}};
    for (const Vec3 p : points) {
        SCOPED_TRACE(testing::Message() << "(" << p.x << ", " << p.z << ")");
        const auto nearest = surface.nearestPoint(p, 0.5f);
        ASSERT_TRUE(nearest.has_value());
        EXPECT_NEAR(nearest->x, p.x, 1e-3f);
        EXPECT_NEAR(nearest->z, p.z, 1e-3f);
        // The surface floats at most a cell height above the floor.
        EXPECT_GE(nearest->y, 0.0f);
        EXPECT_LE(nearest->y, NavigationBakeSettings{}.cellHeight + 1e-3f);
    }
}

/// Whether a triangle covers `p` seen from above (x and z).
bool coversFromAbove(const std::array<Vec3, 3>& t, Vec3 p) {
    // The sign tells on which side of the line from a to b the point lies. With a at (0, 0), b at
    // (1, 0) and p at (0, 1) in x and z, it is 1 * 1 - 0 * 0 = 1; with p at (0, -1) it is -1.
    const auto side = [&](Vec3 a, Vec3 b) {
        return (b.x - a.x) * (p.z - a.z) - (b.z - a.z) * (p.x - a.x);
    };
    const float s0 = side(t[0], t[1]);
    const float s1 = side(t[1], t[2]);
    const float s2 = side(t[2], t[0]);
    // Accepting all signs positive or all negative makes the winding irrelevant. Zero counts for
    // both, so a point on an edge shared by two triangles is covered and does not fall between
    // them.
    return (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
}

TEST_F(NavigationSurfaceTest, TrianglesCoverTheFloorsAndNothingBetweenThem) {
    const std::vector<std::array<Vec3, 3>> triangles = surface.triangles();
    ASSERT_FALSE(triangles.empty());
    const auto covered = [&](Vec3 p) {
        for (const auto& t : triangles) {
            if (coversFromAbove(t, p))
                return true;
        }
        return false;
    };
    for (const Vec3 floor : {Vec3{5, 0, 5}, Vec3{15, 0, 5}, Vec3{25, 0, 2}, Vec3{43, 0, 3}})
        EXPECT_TRUE(covered(floor)) << floor.x << ", " << floor.z;
    // Beside the corridor, and in the gap between the east room and the closet.
    for (const Vec3 gap : {Vec3{15, 0, 8}, Vec3{35, 0, 3}})
        EXPECT_FALSE(covered(gap)) << gap.x << ", " << gap.z;
    for (const auto& t : triangles) {
        for (const Vec3 corner : t)
            EXPECT_LE(std::abs(corner.y), NavigationBakeSettings{}.cellHeight * 2.0f);
    }
    // A surface that was never baked gives an empty list rather than an error.
    EXPECT_TRUE(NavigationSurface().triangles().empty());
}

TEST_F(NavigationSurfaceTest, NearestPointKeepsClearOfWallsAndLedges) {
    // Inside the south wall of the west room: the surface starts an agent radius off the
    // wall's face, plus up to two cells where the radius and the face fall between cells.
    const auto fromWall = surface.nearestPoint({5, 0, 0}, 2.0f);
    ASSERT_TRUE(fromWall.has_value());
    EXPECT_NEAR(fromWall->x, 5.0f, 1e-3f);
    // Half the wall's thickness plus the agent radius: 0.1 + 0.5 = 0.6. With cells of 0.2 the
    // upper bound below comes to about 1.0, well within the reach of 2.
    EXPECT_GE(fromWall->z, 0.1f + 0.5f);
    EXPECT_LE(fromWall->z, 0.1f + 0.5f + 2 * NavigationBakeSettings{}.cellSize + 1e-3f);

    // Standing in the gap between the rooms, beside the corridor, snaps into it.
    const auto besideCorridor = surface.nearestPoint({15, 0, 2}, 3.0f);
    // The corridor's surface starts no nearer than z = 4 + 0.1 + 0.5 = 4.6, at least 2.6 away from
    // the query point, so a reach much below 3 would find nothing.
    ASSERT_TRUE(besideCorridor.has_value());
    EXPECT_NEAR(besideCorridor->x, 15.0f, 1e-3f);
    EXPECT_TRUE(insideCorridor(*besideCorridor)) << besideCorridor->z;

    // From high above a room, within reach, comes down onto its floor.
    const auto fromAbove = surface.nearestPoint({5, 1.5f, 5}, 2.0f);
    ASSERT_TRUE(fromAbove.has_value());
    EXPECT_NEAR(fromAbove->y, 0.1f, 0.1f);
}

TEST_F(NavigationSurfaceTest, NothingInReachGivesNone) {
    struct Case {
        const char* what;
        Vec3 point;
        float maxDistance;
    };
    // The first point is at least 3.6 from the corridor's surface at z=4.6, against a reach of 2.
    // The second hangs 4 above a floor, also with a reach of 2. The last pairs an infinite point
    // with an infinite reach, so the distance cannot be what rules it out.
    const Case cases[] = {
        {"in the gap, too far from the corridor", {15, 0, 1}, 2.0f},
        {"above a room, too high", {5, 4, 5}, 2.0f},
        {"far outside the level", {1.0e5f, 0, 1.0e5f}, 100.0f},
        {"negative distance", {5, 0, 5}, -1.0f},
        {"not-a-number distance", {5, 0, 5}, kNaN},
        {"not-a-number point", {kNaN, 0, 5}, 1.0f},
        {"infinite point", {kInfinity, 0, 5}, kInfinity},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(surface.nearestPoint(c.point, c.maxDistance).has_value()) << c.what;
    }
    // The engine hands game code the query point itself when nothing is found.
    const Vec3 gap{15, 0, 1};
    // The comparison is exact: the point must come back unchanged, not moved to some height or
    // rounded.
    EXPECT_EQ(surface.nearestPointOrSelf(gap, 2.0f), gap);
}

TEST_F(NavigationSurfaceTest, HugeSearchesFromFarAwayStayCheapAndFindTheLevel) {
    // The box holds the whole level while its centre lies far outside it; the nearest point
    // is the level's corner nearest to that centre.
    const auto nearest = surface.nearestPoint({-1.0e5f, 0, -1.0e5f}, kInfinity);
    // An infinite reach is valid as long as the point is finite; compare the infinite point
    // refused in NothingInReachGivesNone.
    ASSERT_TRUE(nearest.has_value());
    EXPECT_LT(nearest->x, 1.0f);
    EXPECT_LT(nearest->z, 1.0f);
}

TEST_F(NavigationSurfaceTest, PathBetweenRoomsRunsThroughTheCorridor) {
    const auto path = surface.findPath({5, 0, 5}, {25, 0, 5});
    ASSERT_TRUE(path.has_value());
    EXPECT_TRUE(path->complete);
    EXPECT_NEAR(path->corners.front().x, 5.0f, 1e-3f);
    EXPECT_NEAR(path->corners.back().x, 25.0f, 1e-3f);
    // Both ends and both doorways lie on z=5, so the direct line from x=5 to x=25 is free and the
    // length is close to 20.
    EXPECT_NEAR(path->length(), 20.0f, 0.5f);
    for (const Vec3 corner : path->corners) {
        // The bounds leave out corners at the doorways themselves. A straight route may have no
        // corner in between, in which case the length above is what shows that there was no
        // detour.
        if (corner.x > 10.0f && corner.x < 20.0f) {
            EXPECT_TRUE(insideCorridor(corner)) << corner.x << ", " << corner.z;
        }
    }

    // Around the corner: from the west room's south-west corner to the east room's
    // north-east corner the route bends twice at the doorways.
    const auto bent = surface.findPath({1, 0, 1}, {29, 0, 9});
    ASSERT_TRUE(bent.has_value());
    EXPECT_TRUE(bent->complete);
    // The two ends and at least one bend at each doorway make four corners. The direct distance
    // compared below is the root of 28² + 8², about 29.1, and would cut through walls.
    EXPECT_GE(bent->corners.size(), 4u);
    EXPECT_GT(bent->length(), Vec3::distance({1, 0, 1}, {29, 0, 9}));
}

TEST_F(NavigationSurfaceTest, PathToTheClosedClosetIsIncomplete) {
    const auto path = surface.findPath({25, 0, 5}, {43, 0, 3});
    ASSERT_TRUE(path.has_value());
    // The closet has a surface of its own, so the target is found but cannot be reached. That
    // gives a path marked incomplete, not an empty result.
    EXPECT_FALSE(path->complete);
    // It gets as close as the east room allows.
    EXPECT_GT(path->corners.back().x, 28.0f);
    // The room's east wall stands at x=30, so with half its thickness and the agent radius taken
    // off, the surface ends near 29.4.
    EXPECT_LT(path->corners.back().x, 30.0f);

    // Here the end point itself has no surface close by, and the result is empty instead of a
    // partial path.
    EXPECT_FALSE(surface.findPath({25, 0, 5}, {15, 0, 1}).has_value()) << "end off the surface";
}

TEST(NavigationSurfaceTiles, SmallTilesGiveTheSameRoutesAsOneLargeTile) {
    // Tile seams must not show: the erosion and polygons of neighbouring tiles meet.
    NavigationSurface coarse;
    NavigationSurface fine;
    NavigationBakeSettings oneTile;
    oneTile.tileSize = 256;  // 51.2 units: the whole level
    NavigationBakeSettings manyTiles;
    manyTiles.tileSize = 16;  // 3.2 units
    ASSERT_TRUE(coarse.bake(FloorPlan::build(), oneTile).ok());
    ASSERT_TRUE(fine.bake(FloorPlan::build(), manyTiles).ok());
    EXPECT_EQ(coarse.stats()->tileCount, 1);
    // With its walls the level measures 46.2 by 10.2, a grid of about 15 by 4 tiles of 3.2 units.
    // The bound is far below those 60 and only makes sure that the routes cross many seams.
    EXPECT_GT(fine.stats()->tileCount, 20);

    const std::pair<Vec3, Vec3> routes[] = {
        {{1, 0, 1}, {29, 0, 9}}, {{5, 0, 9}, {25, 0, 1}}, {{11, 0, 5}, {19, 0, 5}}};
    for (const auto& [from, to] : routes) {
        const auto a = coarse.findPath(from, to);
        const auto b = fine.findPath(from, to);
        ASSERT_TRUE(a && b);
        EXPECT_TRUE(a->complete && b->complete);
        // Lengths are compared within a tolerance, and corners not at all, because tile borders
        // split the surface into different polygons and may shift a bend slightly.
        EXPECT_NEAR(a->length(), b->length(), 0.3f);
    }
}

// One worker and four must give identical results, so the order in which tiles are finished must
// not reach the surface. Hence the points and corners below are compared exactly, without a
// tolerance.
TEST(NavigationSurfaceTiles, TheSameSurfaceForAnyNumberOfWorkers) {
    NavigationBakeSettings alone;
    alone.tileSize = 16;
    alone.workerThreads = 1;
    NavigationBakeSettings together = alone;
    together.workerThreads = 4;
    NavigationSurface a;
    NavigationSurface b;
    ASSERT_TRUE(a.bake(FloorPlan::build(), alone).ok());
    ASSERT_TRUE(b.bake(FloorPlan::build(), together).ok());
    EXPECT_EQ(a.stats()->polygonCount, b.stats()->polygonCount);
    EXPECT_EQ(a.stats()->tileCount, b.stats()->tileCount);
    // The grid of about 1,200 points begins and ends outside the level, so that queries which find
    // nothing are compared along with those that hit.
    for (float x = -1.0f; x < 47.0f; x += 0.7f) {
        for (float z = -1.0f; z < 11.0f; z += 0.7f) {
            const auto pa = a.nearestPoint({x, 0, z}, 1.0f);
            const auto pb = b.nearestPoint({x, 0, z}, 1.0f);
            ASSERT_EQ(pa.has_value(), pb.has_value()) << x << ", " << z;
            if (pa) {
                EXPECT_EQ(*pa, *pb) << x << ", " << z;
            }
        }
    }
    EXPECT_EQ(a.findPath({1, 0, 1}, {29, 0, 9})->corners,
              b.findPath({1, 0, 1}, {29, 0, 9})->corners);
}

// All the refused bakes run against one surface that is already live. None of them may change its
// revision or take away its answers, so a bake has to succeed before it replaces anything.
TEST(NavigationSurfaceBake, RefusesWhatCannotBeBakedAndKeepsTheLiveSurface) {
    NavigationSurface surface;
    ASSERT_TRUE(surface.bake(FloorPlan::build()).ok());
    const std::uint64_t revision = surface.revision();

    NavigationGeometry obstaclesOnly;
    ASSERT_TRUE(obstaclesOnly.addBox({0, 0, 0}, {1, 1, 1}, GeometryRole::Obstacle));
    // The order of the corners decides which way a quad faces. The first two edges here, (10, 0,
    // 0) and (0, 0, 10), have a cross product pointing down; addFloor lists its corners the other
    // way round to face up.
    NavigationGeometry facingDown;
    ASSERT_TRUE(
        facingDown.addQuad({0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}, GeometryRole::Walkable));
    // The ramp rises 17.32 over a run of 10, and tan 60° is 1.732. It faces upward, so its slope
    // is the only reason to refuse it.
    NavigationGeometry steepRamp;  // 60 degrees
    ASSERT_TRUE(steepRamp.addQuad({0, 0, 10}, {10, 0, 10}, {10, 17.32f, 0}, {0, 17.32f, 0},
                                  GeometryRole::Walkable));
    // Corners at 1.0e6 are still accepted as geometry, while BadInputIsRefusedWhole shows 2.0e6
    // refused, so here it is the bake that has to reject the size.
    NavigationGeometry vast;  // a million tiles and more
    navigation_test::addFloor(vast, Rect{-1.0e6f, -1.0e6f, 1.0e6f, 1.0e6f});

    // Starts from the defaults and changes one field, so a refusal can be put down to that field
    // alone.
    const auto withSettings = [](auto change) {
        NavigationBakeSettings settings;
        change(settings);
        return settings;
    };
    struct Case {
        const char* what;
        NavigationGeometry geometry;
        NavigationBakeSettings settings;
        const char* messagePart;
    };
    const Case cases[] = {
        {"no triangles", {}, {}, "no triangles"},
        {"only obstacles", obstaclesOnly, {}, "no walkable triangle"},
        {"floor facing down", facingDown, {}, "no walkable triangle"},
        {"floor too steep", steepRamp, {}, "no walkable triangle"},
        {"too large", vast, {}, "raise tileSize or cellSize"},
        {"zero radius", FloorPlan::build(), withSettings([](auto& s) { s.agentRadius = 0; }),
         "agentRadius"},
        {"NaN cell size", FloorPlan::build(), withSettings([](auto& s) { s.cellSize = kNaN; }),
         "cellSize"},
        {"slope 90", FloorPlan::build(), withSettings([](auto& s) { s.agentMaxSlope = 90; }),
         "agentMaxSlope"},
        {"tile too small", FloorPlan::build(), withSettings([](auto& s) { s.tileSize = 8; }),
         "tileSize"},
        {"negative workers", FloorPlan::build(),
         withSettings([](auto& s) { s.workerThreads = -1; }), "workerThreads"},
        {"height under 3 cells", FloorPlan::build(),
         withSettings([](auto& s) { s.agentHeight = 0.2f; }), "agentHeight"},
    };
    for (const Case& c : cases) {
        const auto result = surface.bake(c.geometry, c.settings);
        ASSERT_FALSE(result.ok()) << c.what;
        // The message must name the cause, or a case could pass by being refused for some other
        // reason.
        EXPECT_NE(result.error().find(c.messagePart), std::string::npos)
            << c.what << ": " << result.error();
    }
    EXPECT_EQ(surface.revision(), revision);
    EXPECT_TRUE(surface.nearestPoint({5, 0, 5}, 0.5f).has_value());
}

TEST(NavigationSurfaceBake, EmptyUntilBakedAndAfterClear) {
    NavigationSurface surface;
    EXPECT_FALSE(surface.isBaked());
    EXPECT_FALSE(surface.nearestPoint({5, 0, 5}, 10.0f).has_value());
    EXPECT_FALSE(surface.findPath({5, 0, 5}, {6, 0, 5}).has_value());

    ASSERT_TRUE(surface.bake(FloorPlan::build()).ok());
    // Clearing brings back the state before the first bake: no stats, and queries that find
    // nothing rather than fail.
    surface.clear();
    EXPECT_FALSE(surface.isBaked());
    EXPECT_FALSE(surface.stats().has_value());
    EXPECT_FALSE(surface.nearestPoint({5, 0, 5}, 10.0f).has_value());
}

TEST(NavigationSurfaceBake, RebakeReplacesTheSurface) {
    NavigationSurface surface;
    ASSERT_TRUE(surface.bake(FloorPlan::build(/*withEast=*/false)).ok());
    // Without the east room the surface ends with the corridor at x=20, 5 away from this point and
    // far beyond the reach of 0.5.
    EXPECT_FALSE(surface.nearestPoint({25, 0, 5}, 0.5f).has_value());
    const std::uint64_t revision = surface.revision();

    ASSERT_TRUE(surface.bake(FloorPlan::build()).ok());
    // The revision grows with a successful bake, whereas the refused ones above leave it as it
    // was.
    EXPECT_GT(surface.revision(), revision);
    EXPECT_TRUE(surface.nearestPoint({25, 0, 5}, 0.5f).has_value());
}

TEST(NavigationGeometryInput, BadInputIsRefusedWhole) {
    NavigationGeometry geometry;
    const std::vector<Vec3> triangle{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    const std::vector<Vec3> notFinite{{0, 0, 0}, {kNaN, 0, 0}, {0, 0, 1}};
    const std::vector<Vec3> tooFar{{0, 0, 0}, {2.0e6f, 0, 0}, {0, 0, 1}};
    // Three vertices allow the indices 0 to 2, so 3 is one past the end; the list below it is not
    // a multiple of three.
    const std::vector<std::uint32_t> outOfRange{0, 1, 3};
    const std::vector<std::uint32_t> partial{0, 1};
    const std::vector<std::uint32_t> good{0, 1, 2};

    EXPECT_FALSE(geometry.addTriangles(triangle, outOfRange, GeometryRole::Walkable));
    EXPECT_FALSE(geometry.addTriangles(triangle, partial, GeometryRole::Walkable));
    EXPECT_FALSE(geometry.addTriangles(notFinite, good, GeometryRole::Walkable));
    EXPECT_FALSE(geometry.addTriangles(tooFar, good, GeometryRole::Walkable));
    // The minimum corner has x=1 and the maximum x=0, and an inverted box is refused rather than
    // having its corners swapped.
    EXPECT_FALSE(geometry.addBox({1, 0, 0}, {0, 1, 1}, GeometryRole::Obstacle));
    EXPECT_TRUE(geometry.empty());
    // Vertices left behind by a refused mesh would shift the next one: three strays would turn its
    // indices 0, 1, 2 into 3, 4, 5.
    EXPECT_TRUE(geometry.vertices().empty());

    // Indices of a later mesh are its own, shifted past the earlier vertices.
    ASSERT_TRUE(geometry.addTriangles(triangle, good, GeometryRole::Walkable));
    // The same positions are added again and not merged, so this mesh gets the indices 3, 4, 5.
    // Roles are kept per triangle, which makes two entries for six indices.
    ASSERT_TRUE(geometry.addTriangles(triangle, good, GeometryRole::Obstacle));
    EXPECT_EQ(geometry.indices(), (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(geometry.roles(),
              (std::vector<GeometryRole>{GeometryRole::Walkable, GeometryRole::Obstacle}));
}

}  // namespace
}  // namespace engine
