/*
 * Keeps a tiled Detour mesh and one Detour query on it as the walkable surface of a scene. bake()
 * builds both and then swaps them in, clear() drops both, and each change raises revision_. The
 * two are present or absent together, so the queries test only mesh_ before using query_.
 * findPath() snaps both ends to the surface, has Detour find a corridor of polygons between them,
 * then pulls that corridor tight into corners. Path searches share the query's node pool, so they
 * must not overlap.
 */
#include "platform/navigation/navigation_surface.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "platform/navigation/internal/baked_nav_mesh.h"
#include "platform/navigation/internal/nearest_surface_point.h"
#include "platform/navigation/internal/tiled_nav_mesh_builder.h"

namespace engine {

namespace {

using navigation_internal::fromDetour;
using navigation_internal::toDetour;

// A search may visit every polygon of a large dungeon; Detour caps node pools just below
// 65536.
constexpr int kQueryNodes = 65535 - 1;
// Longest route in polygons and in corners; longer ones come back incomplete.
constexpr int kMaxPathPolygons = 4096;

}  // namespace

// The pointer does not own the mesh: the next bake or clear may free what it points to.
const navigation_internal::BakedNavMesh* navigation_internal::bakedMeshOf(
    const NavigationSurface& surface) {
    return surface.mesh_.get();
}

// Detour allocates the query with its own allocator, so it has to go back through Detour rather
// than through delete.
void NavigationSurface::QueryDeleter::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}

NavigationSurface::NavigationSurface() = default;
NavigationSurface::~NavigationSurface() = default;

Outcome<NavigationBakeStats> NavigationSurface::bake(const NavigationGeometry& geometry,
                                                     const NavigationBakeSettings& settings) {
    const auto started = std::chrono::steady_clock::now();
    if (const auto error = settings.validationError()) {
        return Outcome<NavigationBakeStats>::failure("invalid bake settings: " + *error);
    }
    auto builtOrError = navigation_internal::buildTiledNavMesh(geometry, settings);
    if (auto* error = std::get_if<std::string>(&builtOrError)) {
        return Outcome<NavigationBakeStats>::failure(std::move(*error));
    }
    auto& built = std::get<navigation_internal::BuiltNavMesh>(builtOrError);
    // Made while the new mesh is still held locally, so a failure here returns with the old mesh,
    // query and stats untouched.
    navigation_internal::NavMeshQueryPtr query =
        navigation_internal::makeQuery(*built.mesh->mesh, kQueryNodes);
    if (!query) {
        return Outcome<NavigationBakeStats>::failure(
            "could not set up surface queries (out of memory?)");
    }
    mesh_ = std::move(built.mesh);
    // release() gives up the local ownership, leaving query_ as the sole owner; the query of the
    // previous mesh is freed in the same step.
    query_.reset(query.release());
    built.stats.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    stats_ = built.stats;
    ++revision_;
    return built.stats;
}

void NavigationSurface::clear() {
    // The query refers to the mesh, so it goes first. mesh_ is a shared pointer, so another holder
    // can keep the mesh alive beyond this call.
    query_.reset();
    mesh_.reset();
    stats_.reset();
    ++revision_;
}

std::optional<Vec3> NavigationSurface::nearestPoint(Vec3 point, Vec3 halfExtents) const {
    if (!mesh_) {
        return std::nullopt;
    }
    const auto found =
        navigation_internal::findNearestSurfacePoint(*query_, *mesh_, point, halfExtents);
    if (!found) {
        return std::nullopt;
    }
    return found->position;
}

std::optional<Vec3> NavigationSurface::nearestPoint(Vec3 point, float maxDistance) const {
    // The negated comparison turns away NaN as well as negative distances; zero passes.
    if (!(maxDistance >= 0.0f)) {
        return std::nullopt;
    }
    // The box holds the ball of maxDistance; whatever is nearest in the box is nearest in
    // the ball too, if it lies inside it at all.
    const auto found = nearestPoint(point, Vec3(maxDistance, maxDistance, maxDistance));
    // With maxDistance 2 the box reaches about 3.46 to its corners, so a point found at offset (2,
    // 0, 2), about 2.83 away, is dropped here.
    if (!found || Vec3::distance(*found, point) > maxDistance) {
        return std::nullopt;
    }
    return found;
}

Vec3 NavigationSurface::nearestPointOrSelf(Vec3 point, float maxDistance) const {
    return nearestPoint(point, maxDistance).value_or(point);
}

std::optional<NavigationPath> NavigationSurface::findPath(Vec3 from, Vec3 to) const {
    if (!mesh_) {
        return std::nullopt;
    }
    const auto start =
        navigation_internal::findNearestSurfacePoint(*query_, *mesh_, from, kEndpointSearchExtents);
    const auto end =
        navigation_internal::findNearestSurfacePoint(*query_, *mesh_, to, kEndpointSearchExtents);
    if (!start || !end) {
        return std::nullopt;
    }
    float startPos[3];
    float endPos[3];
    toDetour(start->position, startPos);
    toDetour(end->position, endPos);

    // A default Detour filter admits polygons with at least one flag set and weighs all areas
    // alike, so the search goes by distance alone.
    const dtQueryFilter acceptAll;
    std::vector<dtPolyRef> polygons(kMaxPathPolygons);
    int polygonCount = 0;
    const dtStatus status =
        query_->findPath(start->polygon, end->polygon, startPos, endPos, &acceptAll,
                         polygons.data(), &polygonCount, kMaxPathPolygons);
    if (dtStatusFailed(status) || polygonCount == 0) {
        return std::nullopt;
    }
    NavigationPath path;
    const dtPolyRef last = polygons[static_cast<std::size_t>(polygonCount - 1)];
    // Complete needs both: the corridor ends in the destination's own polygon, and Detour did not
    // report a partial result. A corridor cut off at kMaxPathPolygons fails the first test.
    path.complete = last == end->polygon && !dtStatusDetail(status, DT_PARTIAL_RESULT);
    if (last != end->polygon) {
        // Stop at the reachable point closest to the destination.
        float closest[3];
        if (dtStatusSucceed(query_->closestPointOnPoly(last, endPos, closest, nullptr))) {
            dtVcopy(endPos, closest);
        }
    }

    // Three floats a corner, so corner 2 takes floats 6 to 8.
    std::vector<float> corners(static_cast<std::size_t>(kMaxPathPolygons) * 3);
    int cornerCount = 0;
    const dtStatus straight =
        query_->findStraightPath(startPos, endPos, polygons.data(), polygonCount, corners.data(),
                                 nullptr, nullptr, &cornerCount, kMaxPathPolygons);
    if (dtStatusFailed(straight) || cornerCount == 0) {
        return std::nullopt;
    }
    // The corners that fitted are still returned, but the route stops short of its end.
    if (dtStatusDetail(straight, DT_BUFFER_TOO_SMALL)) {
        path.complete = false;
    }
    path.corners.reserve(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i) {
        path.corners.push_back(fromDetour(&corners[static_cast<std::size_t>(i) * 3]));
    }
    return path;
}

}  // namespace engine

namespace engine {

std::vector<std::array<Vec3, 3>> NavigationSurface::triangles() const {
    std::vector<std::array<Vec3, 3>> result;
    if (!mesh_)
        return result;
    const dtNavMesh& mesh = *mesh_->mesh;
    // getMaxTiles() is the number of tile slots, not of tiles in use; a slot without a header
    // holds no tile.
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (tile == nullptr || tile->header == nullptr)
            continue;
        const auto corner = [tile](unsigned short index) {
            const float* v = &tile->verts[static_cast<std::size_t>(index) * 3];
            return Vec3{v[0], v[1], v[2]};
        };
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // Off-mesh connections are links between two points and have no area to draw.
            if (poly.getType() != DT_POLYTYPE_GROUND)
                continue;
            // A polygon of n corners gives n - 2 triangles: five corners give (0, 1, 2), (0, 2, 3)
            // and (0, 3, 4).
            for (unsigned char i = 2; i < poly.vertCount; ++i) {
                result.push_back({corner(poly.verts[0]), corner(poly.verts[i - 1]),
                                  corner(poly.verts[i])});
            }
        }
    }
    return result;
}

}  // namespace engine
