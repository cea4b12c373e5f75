#pragma once

#include <gtest/gtest.h>

#include "platform/navigation/navigation_geometry.h"

namespace engine::navigation_test {

/// A rectangle of the floor plan, seen from above: x from x0 to x1, z from z0 to z1.
struct Rect {
    float x0, z0, x1, z1;
};

constexpr float kWallHeight = 3.0f;
constexpr float kWallThickness = 0.2f;

/// An upward-facing floor at height 0.
inline void addFloor(NavigationGeometry& geometry, Rect r) {
    ASSERT_TRUE(geometry.addQuad({r.x0, 0, r.z1}, {r.x1, 0, r.z1}, {r.x1, 0, r.z0}, {r.x0, 0, r.z0},
                                 GeometryRole::Walkable));
}

/// A wall standing on the segment from (x0, z0) to (x1, z1), which runs along x or along z.
inline void addWall(NavigationGeometry& geometry, Rect segment) {
    const float half = kWallThickness / 2;
    ASSERT_TRUE(geometry.addBox({segment.x0 - half, 0, segment.z0 - half},
                                {segment.x1 + half, kWallHeight, segment.z1 + half},
                                GeometryRole::Obstacle));
}

/// Two 10 by 10 rooms joined by a corridor 2 wide and 10 long, walled all round but for the
/// doorways; and, apart, a walled closet that nothing leads to.
///
///   z=10 +---------+           +---------+        +------+ z=6
///        |  West   |  corridor |  East   |        |closet|
///   z=6  |         +-----------+         |        |      |
///   z=4  |         +-----------+         |        +------+ z=0
///   z=0  +---------+           +---------+       x=40   x=46
///       x=0      x=10        x=20      x=30
struct FloorPlan {
    static constexpr Rect kWest{0, 0, 10, 10};
    static constexpr Rect kCorridor{10, 4, 20, 6};
    static constexpr Rect kEast{20, 0, 30, 10};
    static constexpr Rect kCloset{40, 0, 46, 6};

    static NavigationGeometry build(bool withEast = true) {
        NavigationGeometry geometry;
        addRoom(geometry, kWest, /*doorOnEast=*/true, /*doorOnWest=*/false);
        addFloor(geometry, kCorridor);
        addWall(geometry, {10, 4, 20, 4});
        addWall(geometry, {10, 6, 20, 6});
        if (withEast) {
            addRoom(geometry, kEast, /*doorOnEast=*/false, /*doorOnWest=*/true);
        }
        addRoom(geometry, kCloset, false, false);
        return geometry;
    }

  private:
    // Doorways sit in the middle of a side, from z=4 to z=6, where the corridor meets it.
    static void addRoom(NavigationGeometry& geometry, Rect r, bool doorOnEast, bool doorOnWest) {
        addFloor(geometry, r);
        addWall(geometry, {r.x0, r.z0, r.x1, r.z0});
        addWall(geometry, {r.x0, r.z1, r.x1, r.z1});
        const auto side = [&](float x, bool door) {
            if (door) {
                addWall(geometry, {x, r.z0, x, 4});
                addWall(geometry, {x, 6, x, r.z1});
            } else {
                addWall(geometry, {x, r.z0, x, r.z1});
            }
        };
        side(r.x0, doorOnWest);
        side(r.x1, doorOnEast);
    }
};

}  // namespace engine::navigation_test
