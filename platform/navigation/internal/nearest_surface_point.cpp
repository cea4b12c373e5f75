#include "platform/navigation/internal/nearest_surface_point.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::navigation_internal {

namespace {

/// Keeps the best candidate over the polygons a box query visits.
class NearestCandidate final : public dtPolyQuery {
  public:
    NearestCandidate(const dtNavMeshQuery& query, const float* center, const float* halfExtents)
        : query_(query), center_(center), halfExtents_(halfExtents) {}

    void process(const dtMeshTile* tile, dtPoly** /*polys*/, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            bool overPolygon = false;
            if (dtStatusFailed(
                    query_.closestPointOnPoly(refs[i], center_, closest, &overPolygon))) {
                continue;
            }
            // The box query goes by bounding boxes, and this Detour version also reports
            // polygon 0 of a tile for boxes at the tile's low corner; keep only points that
            // really lie in the box.
            if (!insideBox(closest)) {
                continue;
            }
            const double score = rank(closest, overPolygon, tile->header->walkableClimb);
            if (score < bestScore_) {
                bestScore_ = score;
                best_ = SurfacePoint{refs[i], fromDetour(closest)};
            }
        }
    }

    const std::optional<SurfacePoint>& best() const { return best_; }

  private:
    // Squared distance, except that a point within climb height straight above or below a
    // polygon counts as standing on it. Double, so far-away centres cannot overflow.
    double rank(const float* closest, bool overPolygon, float climb) const {
        const double dx = static_cast<double>(center_[0]) - static_cast<double>(closest[0]);
        const double dy = static_cast<double>(center_[1]) - static_cast<double>(closest[1]);
        const double dz = static_cast<double>(center_[2]) - static_cast<double>(closest[2]);
        if (overPolygon) {
            const double above = std::fabs(dy) - static_cast<double>(climb);
            return above > 0.0 ? above * above : 0.0;
        }
        return dx * dx + dy * dy + dz * dz;
    }

    bool insideBox(const float* point) const {
        for (int axis = 0; axis < 3; ++axis) {
            const float reach = halfExtents_[axis] * (1.0f + kSlack) + kSlack;
            if (std::fabs(point[axis] - center_[axis]) > reach) {
                return false;
            }
        }
        return true;
    }

    // Rounding room for points on the box's faces.
    static constexpr float kSlack = 1.0e-4f;

    const dtNavMeshQuery& query_;
    const float* center_;
    const float* halfExtents_;
    double bestScore_ = std::numeric_limits<double>::infinity();
    std::optional<SurfacePoint> best_;
};

}  // namespace

std::optional<SurfacePoint> findNearestSurfacePoint(const dtNavMeshQuery& query,
                                                    const BakedNavMesh& mesh, Vec3 center,
                                                    Vec3 halfExtents) {
    if (!isFinite(center) || std::isnan(halfExtents.x) || std::isnan(halfExtents.y) ||
        std::isnan(halfExtents.z) || halfExtents.x < 0.0f || halfExtents.y < 0.0f ||
        halfExtents.z < 0.0f) {
        return std::nullopt;
    }
    // Search the part of the box that overlaps the mesh; no polygon lies outside it, and the
    // tile walk stays within the mesh's tile grid.
    const float searchMin[3] = {center.x - halfExtents.x, center.y - halfExtents.y,
                                center.z - halfExtents.z};
    const float searchMax[3] = {center.x + halfExtents.x, center.y + halfExtents.y,
                                center.z + halfExtents.z};
    float meshMin[3];
    float meshMax[3];
    toDetour(mesh.boundsMin, meshMin);
    toDetour(mesh.boundsMax, meshMax);
    float clippedCenter[3];
    float clippedExtents[3];
    for (int axis = 0; axis < 3; ++axis) {
        const float low = std::max(searchMin[axis], meshMin[axis]);
        const float high = std::min(searchMax[axis], meshMax[axis]);
        if (low > high) {
            return std::nullopt;
        }
        clippedCenter[axis] = 0.5f * (low + high);
        clippedExtents[axis] = 0.5f * (high - low);
    }

    float detourCenter[3];
    float detourExtents[3];
    toDetour(center, detourCenter);
    toDetour(halfExtents, detourExtents);
    NearestCandidate candidate(query, detourCenter, detourExtents);
    const dtQueryFilter acceptAll;
    if (dtStatusFailed(
            query.queryPolygons(clippedCenter, clippedExtents, &acceptAll, &candidate))) {
        return std::nullopt;
    }
    return candidate.best();
}

std::optional<SurfacePoint> findSurfacePointOn(const dtNavMeshQuery& query, dtPolyRef polygon,
                                               Vec3 point) {
    if (!isFinite(point)) {
        return std::nullopt;
    }
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(query.getAttachedNavMesh()->getTileAndPolyByRef(polygon, &tile, &poly))) {
        return std::nullopt;
    }
    float detourPoint[3];
    toDetour(point, detourPoint);
    float closest[3];
    bool overPolygon = false;
    if (dtStatusFailed(query.closestPointOnPoly(polygon, detourPoint, closest, &overPolygon)) ||
        !overPolygon || std::fabs(detourPoint[1] - closest[1]) > tile->header->walkableClimb) {
        return std::nullopt;
    }
    return SurfacePoint{polygon, fromDetour(closest)};
}

}  // namespace engine::navigation_internal
