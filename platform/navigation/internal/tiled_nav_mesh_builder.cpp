/*
 * Turns triangle geometry into one Detour mesh made of square tiles. The input is flattened into
 * arrays with walkability decided per triangle, then sorted into a grid that lists the triangles
 * near each tile. Worker threads run the Recast pipeline tile by tile, and the calling thread then
 * adds the results to the mesh in grid order. Geometry, grid and settings are shared by reference
 * and must stay unchanged until the workers have joined. Failures travel as a string in a variant,
 * and the first one in grid order ends the bake.
 */
#include "platform/navigation/internal/tiled_nav_mesh_builder.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <span>
#include <system_error>
#include <thread>
#include <vector>

// Sections: 1 Recast plumbing, 2 prepared input, 3 tile grid, 4 tiles, 5 the mesh.

namespace engine::navigation_internal {

namespace {

// ---- 1 Recast plumbing --------------------------------------------------------------------

/// Keeps Recast's first error line, so a failed bake can say what went wrong.
class CapturingContext final : public rcContext {
  public:
    // The base class argument switches logging on, without which doLog would not be called; the
    // timers are not read, so they are off.
    CapturingContext() : rcContext(true) { enableTimer(false); }
    const std::string& firstError() const { return firstError_; }

  protected:
    // Warnings and progress lines are passed over, and once an error is held later ones are
    // dropped, so the text names where the trouble began.
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_ERROR && firstError_.empty() && length > 0) {
            firstError_.assign(message, static_cast<std::size_t>(length));
        }
    }

  private:
    std::string firstError_;
};

struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactHeightfieldDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourSetDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct PolyMeshDetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
// dtCreateNavMeshData allocates with Detour's allocator, so the buffer has to go back through
// dtFree and not delete.
struct DetourDataDeleter {
    void operator()(unsigned char* p) const { dtFree(p); }
};
using TileDataPtr = std::unique_ptr<unsigned char, DetourDataDeleter>;

// Polygon shaping, in the units Recast's own samples tune them in.
constexpr float kMaxEdgeLength = 12.0f;          // world units; longer edges are split
constexpr float kMaxSimplificationError = 1.3f;  // cells a contour may stray from the voxels
constexpr int kMinRegionSide = 8;                // cells; smaller isolated islands are dropped
constexpr int kMergeRegionSide = 20;             // cells; smaller regions merge into neighbours
constexpr float kDetailSampleDistance = 6.0f;    // cells between height samples
constexpr float kDetailSampleMaxError = 1.0f;    // cell heights the detail mesh may deviate
// Without this, 0.3 / 0.1 rounds to 2.99999 and a 0.3 step would count as 2 cells.
constexpr float kCellRoundingSlack = 1.0e-4f;

// Detour packs salt, tile and polygon index into a 32-bit reference and wants 10 salt bits.
constexpr unsigned int kTileAndPolygonBits = 22;
// Bounds the bookkeeping of the tile grid (one entry per tile, even empty ones).
constexpr long long kMaxTileGridCells = 1 << 20;

// ---- 2 prepared input ----------------------------------------------------------------------

/// The geometry in the shapes Recast reads, with each triangle's walkability decided once.
struct PreparedGeometry {
    std::vector<float> vertices;       // [(x, y, z) * vertexCount]
    std::vector<int> triangles;        // [(a, b, c) * triangleCount]
    std::vector<unsigned char> areas;  // per triangle: RC_WALKABLE_AREA or RC_NULL_AREA
    int vertexCount = 0;
    // Triangles that passed both the role and the slope test; zero ends the bake before a grid is
    // made.
    int walkableCount = 0;
    Vec3 boundsMin;
    Vec3 boundsMax;
};

// Needs at least one vertex, because the box starts from front(). The box covers unreferenced
// vertices too, so a stray one far away enlarges the tile grid.
PreparedGeometry prepare(const NavigationGeometry& geometry, float maxSlopeDegrees) {
    PreparedGeometry prepared;
    prepared.vertexCount = static_cast<int>(geometry.vertices().size());
    prepared.vertices.reserve(geometry.vertices().size() * 3);
    prepared.boundsMin = geometry.vertices().front();
    prepared.boundsMax = geometry.vertices().front();
    for (const Vec3 v : geometry.vertices()) {
        prepared.vertices.insert(prepared.vertices.end(), {v.x, v.y, v.z});
        prepared.boundsMin = {std::min(prepared.boundsMin.x, v.x),
                              std::min(prepared.boundsMin.y, v.y),
                              std::min(prepared.boundsMin.z, v.z)};
        prepared.boundsMax = {std::max(prepared.boundsMax.x, v.x),
                              std::max(prepared.boundsMax.y, v.y),
                              std::max(prepared.boundsMax.z, v.z)};
    }
    prepared.triangles.reserve(geometry.indices().size());
    for (const std::uint32_t index : geometry.indices()) {
        prepared.triangles.push_back(static_cast<int>(index));
    }

    // The same test Recast applies: the unit normal's up component against cos(max slope).
    const float minUp = std::cos(maxSlopeDegrees / 180.0f * std::numbers::pi_v<float>);
    const auto& vertices = geometry.vertices();
    const auto& indices = geometry.indices();
    // Triangles start as not walkable and are raised one by one. Those that stay so are still kept
    // in the arrays, because they are voxelised as obstacles.
    prepared.areas.resize(geometry.triangleCount(), RC_NULL_AREA);
    for (std::size_t t = 0; t < geometry.triangleCount(); ++t) {
        if (geometry.roles()[t] != GeometryRole::Walkable) {
            continue;
        }
        const Vec3 a = vertices[indices[3 * t]];
        const Vec3 normal =
            Vec3::cross(vertices[indices[3 * t + 1]] - a, vertices[indices[3 * t + 2]] - a)
                .normalized();
        // Winding matters: a flat floor wound to face up has normal.y 1 and passes, the same floor
        // wound the other way has -1 and fails. With a 45 degree limit minUp is about 0.707.
        if (normal.y > minUp) {
            prepared.areas[t] = RC_WALKABLE_AREA;
            ++prepared.walkableCount;
        }
    }
    return prepared;
}

// ---- 3 tile grid ---------------------------------------------------------------------------

/// Square tiles over the geometry's box, seen from above (x and z), with the triangles each
/// tile (with its border) overlaps.
struct TileGrid {
    float originX = 0.0f;
    float originZ = 0.0f;
    float tileWorldSize = 0.0f;
    float borderWorldSize = 0.0f;
    int columns = 0;
    int rows = 0;
    // Two tiles with 3 and 2 triangles give 0, 3, 5. The extra last entry lets trianglesOf read
    // tile + 1 for the last tile as well.
    std::vector<int> firstTriangle;  // [columns * rows + 1]: where each tile's run starts
    std::vector<int> triangleIds;    // tile by tile, row-major

    // The span points into triangleIds, so it is valid only while the grid lives and is not
    // changed.
    std::span<const int> trianglesOf(int column, int row) const {
        const auto tile = static_cast<std::size_t>(row * columns + column);
        const auto first = static_cast<std::size_t>(firstTriangle[tile]);
        const auto last = static_cast<std::size_t>(firstTriangle[tile + 1]);
        return std::span<const int>(triangleIds).subspan(first, last - first);
    }

    int clampedColumn(float x) const { return clampedCell(x - originX, columns); }
    int clampedRow(float z) const { return clampedCell(z - originZ, rows); }

  private:
    // Clamping happens before the cast, so far-off values convert to a valid int and land in the
    // edge tile. With tiles of 10 units and 3 columns, offset -2 gives cell -1 and then 0, and
    // offset 30 gives cell 3 and then 2.
    int clampedCell(float offset, int count) const {
        const float cell = std::floor(offset / tileWorldSize);
        return static_cast<int>(std::clamp(cell, 0.0f, static_cast<float>(count - 1)));
    }
};

std::variant<TileGrid, std::string> makeTileGrid(const PreparedGeometry& geometry,
                                                 const NavigationBakeSettings& settings,
                                                 int borderCells) {
    TileGrid grid;
    grid.originX = geometry.boundsMin.x;
    grid.originZ = geometry.boundsMin.z;
    grid.tileWorldSize = static_cast<float>(settings.tileSize) * settings.cellSize;
    grid.borderWorldSize = static_cast<float>(borderCells) * settings.cellSize;
    const float width = geometry.boundsMax.x - geometry.boundsMin.x;
    const float depth = geometry.boundsMax.z - geometry.boundsMin.z;
    // A part of a tile counts as a whole one: 100 units over tiles of 19.2 is 5.2, so 6 columns.
    // Geometry with no extent along an axis still gets one.
    const double columns =
        std::max(1.0, std::ceil(static_cast<double>(width / grid.tileWorldSize)));
    const double rows = std::max(1.0, std::ceil(static_cast<double>(depth / grid.tileWorldSize)));
    // The product is taken in double, before any cast to int, so a huge extent is refused instead
    // of overflowing. Past this check columns * rows is at most 1048576, which keeps the int tile
    // indices in range.
    if (columns * rows > static_cast<double>(kMaxTileGridCells)) {
        return "the geometry spans " + std::to_string(width) + " by " + std::to_string(depth) +
               " units, more than " + std::to_string(kMaxTileGridCells) + " tiles of " +
               std::to_string(grid.tileWorldSize) + " units; raise tileSize or cellSize";
    }
    grid.columns = static_cast<int>(columns);
    grid.rows = static_cast<int>(rows);

    // Two passes (count, then fill) give every tile one contiguous run of triangle ids.
    const auto tileCount = static_cast<std::size_t>(grid.columns * grid.rows);
    // Counts are stored one place to the right, so that the running sum below leaves the start of
    // each tile's run at the tile's own index.
    std::vector<int> counts(tileCount + 1, 0);
    // Goes by the triangle's bounding box seen from above, so a long diagonal triangle is also
    // listed in tiles it does not touch; that costs time but changes no result. Both passes must
    // use this same walk, or the runs would not fit their counts.
    const auto forEachTileOf = [&](std::size_t t, auto&& visit) {
        const auto* v = &geometry.vertices[0];
        // Offset of a corner's x in the flat vertex array; its z lies two further on.
        const auto corner = [&](std::size_t k) {
            return static_cast<std::size_t>(geometry.triangles[3 * t + k]) * 3;
        };
        const float minX = std::min({v[corner(0)], v[corner(1)], v[corner(2)]});
        const float maxX = std::max({v[corner(0)], v[corner(1)], v[corner(2)]});
        const float minZ = std::min({v[corner(0) + 2], v[corner(1) + 2], v[corner(2) + 2]});
        const float maxZ = std::max({v[corner(0) + 2], v[corner(1) + 2], v[corner(2) + 2]});
        // Widening the triangle by the border finds the same tiles as widening the tiles. With
        // tiles of 20 and a border of 2, a triangle from 21 to 25 becomes 19 to 27 and is listed
        // in columns 0 and 1.
        const int firstColumn = grid.clampedColumn(minX - grid.borderWorldSize);
        const int lastColumn = grid.clampedColumn(maxX + grid.borderWorldSize);
        const int firstRow = grid.clampedRow(minZ - grid.borderWorldSize);
        const int lastRow = grid.clampedRow(maxZ + grid.borderWorldSize);
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int column = firstColumn; column <= lastColumn; ++column) {
                visit(static_cast<std::size_t>(row * grid.columns + column));
            }
        }
    };
    const std::size_t triangleCount = geometry.areas.size();
    for (std::size_t t = 0; t < triangleCount; ++t) {
        forEachTileOf(t, [&](std::size_t tile) { ++counts[tile + 1]; });
    }
    // Running sum: counts 0, 3, 2 become 0, 3, 5.
    for (std::size_t tile = 0; tile < tileCount; ++tile) {
        counts[tile + 1] += counts[tile];
    }
    // Must be copied before the fill, which uses counts as write positions and moves each one to
    // the end of its run.
    grid.firstTriangle = counts;
    // The last sum is the number of listings, which exceeds the triangle count when triangles
    // reach into several tiles.
    grid.triangleIds.resize(static_cast<std::size_t>(counts[tileCount]));
    // Going through the triangles in order leaves each run ascending, so Recast gets a tile's
    // triangles in the same order on each bake.
    for (std::size_t t = 0; t < triangleCount; ++t) {
        forEachTileOf(t, [&](std::size_t tile) {
            grid.triangleIds[static_cast<std::size_t>(counts[tile]++)] = static_cast<int>(t);
        });
    }
    return grid;
}

// ---- 4 tiles --------------------------------------------------------------------------------

/// Detour data of one tile; empty when the tile has no walkable polygon.
struct TileData {
    TileDataPtr data;
    int size = 0;
    int polygonCount = 0;
};

// Turns world units into whole cells. Height and radius round up and climb rounds down, so apart
// from the small slack the voxel agent is no slimmer, shorter or better at climbing than the
// settings say.
rcConfig makeTileConfig(const NavigationBakeSettings& settings) {
    rcConfig config{};
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = settings.agentMaxSlope;
    // A height of 2.0 in cells of 0.3 is 6.67 and becomes 7.
    config.walkableHeight =
        static_cast<int>(std::ceil(settings.agentHeight / config.ch - kCellRoundingSlack));
    // A climb of 0.5 in cells of 0.2 is 2.5 and becomes 2.
    config.walkableClimb =
        static_cast<int>(std::floor(settings.agentMaxClimb / config.ch + kCellRoundingSlack));
    config.walkableRadius =
        static_cast<int>(std::ceil(settings.agentRadius / config.cs - kCellRoundingSlack));
    // Recast wants this one in cells: 12 units at a cell size of 0.5 are 24.
    config.maxEdgeLen = static_cast<int>(kMaxEdgeLength / config.cs);
    config.maxSimplificationError = kMaxSimplificationError;
    // Recast takes these two as areas in cells: 8 * 8 = 64 and 20 * 20 = 400.
    config.minRegionArea = kMinRegionSide * kMinRegionSide;
    config.mergeRegionArea = kMergeRegionSide * kMergeRegionSide;
    // Detour stores polygons with a fixed number of corners, and packing the tile fails for
    // polygon meshes that allow more.
    config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    config.tileSize = settings.tileSize;
    // Enough neighbouring voxels for erosion and region growth to see past the seam.
    config.borderSize = config.walkableRadius + 3;
    // The border lies on both sides: a radius of 2 cells makes a border of 5, and a tile of 64
    // cells is then voxelised as 74.
    config.width = config.tileSize + 2 * config.borderSize;
    config.height = config.width;
    // The detail step expects world units, unlike the cell counts above.
    config.detailSampleDist = config.cs * kDetailSampleDistance;
    config.detailSampleMaxError = config.ch * kDetailSampleMaxError;
    return config;
}

// Runs the Recast pipeline for one tile at a time. Its scratch vectors are reused between calls,
// so a builder belongs to one thread. It holds references to the geometry, grid and settings,
// which must outlive it.
class TileBuilder {
  public:
    TileBuilder(const PreparedGeometry& geometry, const TileGrid& grid,
                const NavigationBakeSettings& settings)
        : geometry_(geometry),
          grid_(grid),
          settings_(settings),
          config_(makeTileConfig(settings)) {}

    int borderCells() const { return config_.borderSize; }

    // Gives packed tile data, an empty TileData where nothing is walkable, or a message naming the
    // tile and stage that failed. The intermediate results sit in smart pointers, so each early
    // return frees them.
    std::variant<TileData, std::string> build(int column, int row) {
        const std::span<const int> ids = grid_.trianglesOf(column, row);
        tileTriangles_.clear();
        tileAreas_.clear();
        bool anyWalkable = false;
        for (const int id : ids) {
            const auto t = static_cast<std::size_t>(id);
            // Just the index triples are copied; they still count into the full vertex array,
            // which is why that is handed to Recast whole.
            tileTriangles_.insert(tileTriangles_.end(), &geometry_.triangles[3 * t],
                                  &geometry_.triangles[3 * t] + 3);
            tileAreas_.push_back(geometry_.areas[t]);
            anyWalkable = anyWalkable || geometry_.areas[t] == RC_WALKABLE_AREA;
        }
        // Obstacles alone cannot make a surface, so such tiles are skipped before anything is
        // allocated.
        if (!anyWalkable) {
            return TileData{};
        }
        // A copy, since the bounds differ per tile while config_ stays the same for the builder's
        // lifetime.
        rcConfig config = config_;
        setTileBounds(config, column, row);
        CapturingContext context;
        auto fail = [&](const char* stage) -> std::variant<TileData, std::string> {
            std::string message = "tile (" + std::to_string(column) + ", " + std::to_string(row) +
                                  "): " + stage + " failed";
            if (!context.firstError().empty()) {
                message += ": " + context.firstError();
            }
            return message;
        };

        std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
        if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height,
                                           config.bmin, config.bmax, config.cs, config.ch)) {
            return fail("creating the heightfield");
        }
        // The climb height decides here which flag wins when spans merge: tops no further apart
        // than this keep the walkable one.
        if (!rcRasterizeTriangles(&context, geometry_.vertices.data(), geometry_.vertexCount,
                                  tileTriangles_.data(), tileAreas_.data(),
                                  static_cast<int>(tileAreas_.size()), *solid,
                                  config.walkableClimb)) {
            return fail("voxelising");
        }
        // The order matters. The first filter makes low things such as kerbs walkable when they
        // are within climb height of a walkable span; the other two take walkability away, at
        // drops and under low ceilings, and must have the last word.
        rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
        rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

        std::unique_ptr<rcCompactHeightfield, CompactHeightfieldDeleter> compact(
            rcAllocCompactHeightfield());
        if (!compact || !rcBuildCompactHeightfield(&context, config.walkableHeight,
                                                   config.walkableClimb, *solid, *compact)) {
            return fail("compacting the heightfield");
        }
        // The compact form holds what the later stages read, so the voxels are freed now to keep
        // peak memory down while several workers run.
        solid.reset();
        // Pulls the walkable area back from walls and edges by the agent's radius, so a path may
        // run along the polygon edges with the agent's centre.
        if (!rcErodeWalkableArea(&context, config.walkableRadius, *compact)) {
            return fail("eroding by the agent radius");
        }
        // The region step grows its regions from the distance field, so that must be built first.
        // It also marks the border cells, which keeps polygons from reaching past the tile's own
        // square.
        if (!rcBuildDistanceField(&context, *compact) ||
            !rcBuildRegions(&context, *compact, config.borderSize, config.minRegionArea,
                            config.mergeRegionArea)) {
            return fail("partitioning into regions");
        }
        std::unique_ptr<rcContourSet, ContourSetDeleter> contours(rcAllocContourSet());
        if (!contours || !rcBuildContours(&context, *compact, config.maxSimplificationError,
                                          config.maxEdgeLen, *contours)) {
            return fail("tracing contours");
        }
        // Filtering and erosion can remove everything that was walkable, for example on a ledge
        // narrower than the agent. That is an empty tile, not a failure.
        if (contours->nconts == 0) {
            return TileData{};
        }
        std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polygons(rcAllocPolyMesh());
        if (!polygons || !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polygons)) {
            return fail("building polygons");
        }
        std::unique_ptr<rcPolyMeshDetail, PolyMeshDetailDeleter> detail(rcAllocPolyMeshDetail());
        // Samples heights from the compact heightfield, so that has to live until this is done.
        if (!detail ||
            !rcBuildPolyMeshDetail(&context, *polygons, *compact, config.detailSampleDist,
                                   config.detailSampleMaxError, *detail)) {
            return fail("building the height detail");
        }
        if (polygons->npolys == 0) {
            return TileData{};
        }
        // Recast leaves the flags to the caller. A polygon with flags 0 is refused by Detour's
        // default filter, so without this loop no query would find the surface.
        for (int i = 0; i < polygons->npolys; ++i) {
            polygons->flags[i] = polygons->areas[i] == RC_WALKABLE_AREA ? kWalkablePolygonFlag : 0;
        }
        return makeDetourTile(*polygons, *detail, column, row, fail);
    }

  private:
    // Sets the tile's box including its border. With origin 0, tiles of 20 and a border of 2,
    // column 1 spans 18 to 42. The extent must match config.width cells, because Recast is given
    // both.
    void setTileBounds(rcConfig& config, int column, int row) const {
        const float border = static_cast<float>(config.borderSize) * config.cs;
        config.bmin[0] = grid_.originX + static_cast<float>(column) * grid_.tileWorldSize - border;
        // The same floor for each tile, so the height steps of neighbouring tiles line up at their
        // seams.
        config.bmin[1] = geometry_.boundsMin.y;
        config.bmin[2] = grid_.originZ + static_cast<float>(row) * grid_.tileWorldSize - border;
        config.bmax[0] =
            grid_.originX + static_cast<float>(column + 1) * grid_.tileWorldSize + border;
        // Headroom above the highest floor so its spans are not clipped.
        config.bmax[1] = geometry_.boundsMax.y + settings_.agentHeight;
        config.bmax[2] = grid_.originZ + static_cast<float>(row + 1) * grid_.tileWorldSize + border;
    }

    template <typename Fail>
    std::variant<TileData, std::string> makeDetourTile(const rcPolyMesh& polygons,
                                                       const rcPolyMeshDetail& detail, int column,
                                                       int row, Fail& fail) const {
        // The params only borrow the Recast arrays; Detour copies them into one new buffer, so
        // both meshes may be freed after this returns.
        dtNavMeshCreateParams params{};
        params.verts = polygons.verts;
        params.vertCount = polygons.nverts;
        params.polys = polygons.polys;
        params.polyAreas = polygons.areas;
        params.polyFlags = polygons.flags;
        params.polyCount = polygons.npolys;
        params.nvp = polygons.nvp;
        params.detailMeshes = detail.meshes;
        params.detailVerts = detail.verts;
        params.detailVertsCount = detail.nverts;
        params.detailTris = detail.tris;
        params.detailTriCount = detail.ntris;
        // These three are in world units, not the cell counts of config_.
        params.walkableHeight = settings_.agentHeight;
        params.walkableRadius = settings_.agentRadius;
        params.walkableClimb = settings_.agentMaxClimb;
        // Detour's second tile axis runs along z, so it takes the row.
        params.tileX = column;
        params.tileY = row;
        params.tileLayer = 0;
        // Recast took the border off again when it traced the contours, so these bounds are the
        // tile's own square, and the vertices are counted from there.
        rcVcopy(params.bmin, polygons.bmin);
        rcVcopy(params.bmax, polygons.bmax);
        params.cs = config_.cs;
        params.ch = config_.ch;
        // Lets box queries inside a tile skip polygons without testing them one by one.
        params.buildBvTree = true;
        unsigned char* data = nullptr;
        int size = 0;
        // This also fails for a tile without polygons, which is why build returns before coming
        // here when there are none.
        if (!dtCreateNavMeshData(&params, &data, &size)) {
            return fail("packing the tile (too many vertices; lower tileSize)");
        }
        // From here the buffer is owned by the TileData, until a mesh takes it over.
        return TileData{TileDataPtr(data), size, polygons.npolys};
    }

    const PreparedGeometry& geometry_;
    const TileGrid& grid_;
    const NavigationBakeSettings& settings_;
    const rcConfig config_;
    std::vector<int> tileTriangles_;
    std::vector<unsigned char> tileAreas_;
};

using TileOutcome = std::variant<TileData, std::string>;

// hardware_concurrency may return 0 when it cannot tell; the clamp makes that 1. With 16 hardware
// threads, the automatic choice and 3 tiles, the 8 wanted become 3.
int workerCount(const NavigationBakeSettings& settings, int tileCount) {
    constexpr int kAutomaticMax = 8;
    const int wanted =
        settings.workerThreads > 0
            ? settings.workerThreads
            : std::min(kAutomaticMax, static_cast<int>(std::thread::hardware_concurrency()));
    return std::clamp(wanted, 1, std::max(1, tileCount));
}

/// Every tile of the grid, row by row. Tiles share nothing but the read-only input, so
/// workers take them in any order and each result lands in its tile's place: the outcome
/// is the same for any number of workers. After a failure no further tiles are started.
std::vector<TileOutcome> buildAllTiles(const PreparedGeometry& geometry, const TileGrid& grid,
                                       const NavigationBakeSettings& settings) {
    const int tileCount = grid.columns * grid.rows;
    // Sized once and not resized while workers hold references into it. A default outcome is an
    // empty TileData, so tiles left out after a failure read as empty.
    std::vector<TileOutcome> outcomes(static_cast<std::size_t>(tileCount));
    std::atomic<int> nextTile{0};
    std::atomic<bool> failed{false};
    const auto work = [&] {
        TileBuilder builder(geometry, grid, settings);
        // The atomic increment hands each tile number to one worker, so no two write the same
        // outcome. Numbers past the end just end the loop.
        for (int tile = nextTile++; tile < tileCount && !failed; tile = nextTile++) {
            TileOutcome& outcome = outcomes[static_cast<std::size_t>(tile)];
            // Row by row: with 3 columns, tile 7 is column 1 of row 2.
            outcome = builder.build(tile % grid.columns, tile / grid.columns);
            if (std::holds_alternative<std::string>(outcome)) {
                failed = true;
            }
        }
    };
    {
        std::vector<std::jthread> helpers;
        // Starts at 1 because the calling thread is a worker too; with one worker no thread is
        // made.
        for (int i = 1; i < workerCount(settings, tileCount); ++i) {
            try {
                helpers.emplace_back(work);
            } catch (const std::system_error&) {
                break;  // no more threads to be had: the ones running share the work
            }
        }
        work();
    }  // joins the helpers
    return outcomes;
}

// ---- 5 the mesh ----------------------------------------------------------------------------

unsigned int bitsFor(int count) {
    // The fewest bits that tell count values apart: 1 needs 0, 5 needs 3 and 8 needs 3. The shift
    // is done in long long, since a count above 2^30 would need a power of two that int cannot
    // hold.
    unsigned int bits = 0;
    while ((1LL << bits) < static_cast<long long>(count)) {
        ++bits;
    }
    return bits;
}

}  // namespace

std::variant<BuiltNavMesh, std::string> buildTiledNavMesh(const NavigationGeometry& geometry,
                                                          const NavigationBakeSettings& settings) {
    if (geometry.empty()) {
        return std::string("nothing to bake: the geometry has no triangles");
    }
    const PreparedGeometry prepared = prepare(geometry, settings.agentMaxSlope);
    if (prepared.walkableCount == 0) {
        return std::string("nothing to bake: no walkable triangle faces up within the max slope");
    }
    // The grid needs the border before a TileBuilder exists. It must equal the one the builders
    // use, or tiles would lack triangles that reach into their border.
    const int borderCells = makeTileConfig(settings).borderSize;
    auto gridOrError = makeTileGrid(prepared, settings, borderCells);
    if (auto* error = std::get_if<std::string>(&gridOrError)) {
        return std::move(*error);
    }
    const TileGrid& grid = std::get<TileGrid>(gridOrError);

    std::vector<TileOutcome> outcomes = buildAllTiles(prepared, grid, settings);
    std::vector<TileData> tiles;
    int polygonCount = 0;
    int maxTilePolygons = 1;
    // Going in grid order makes both the reported error and the order of the tiles independent of
    // which worker finished first.
    for (TileOutcome& outcome : outcomes) {
        if (auto* error = std::get_if<std::string>(&outcome)) {
            return std::move(*error);
        }
        TileData& tile = std::get<TileData>(outcome);
        // Empty tiles take no slot in the mesh, which leaves more bits for polygons.
        if (tile.data) {
            polygonCount += tile.polygonCount;
            maxTilePolygons = std::max(maxTilePolygons, tile.polygonCount);
            tiles.push_back(std::move(tile));
        }
    }

    // Walkable triangles can all be lost to erosion; the mesh is then still made, with one unused
    // slot.
    const int tileSlots = std::max(1, static_cast<int>(tiles.size()));
    // 1000 tiles need 10 bits and 4096 polygons 12, which just fits in 22; with 4097 polygons it
    // would be 23 and is refused.
    if (bitsFor(tileSlots) + bitsFor(maxTilePolygons) > kTileAndPolygonBits) {
        return "the surface needs " + std::to_string(tiles.size()) + " tiles of up to " +
               std::to_string(maxTilePolygons) +
               " polygons, more than one surface can address; raise cellSize or lower tileSize";
    }
    dtNavMeshParams params{};
    // Origin and tile size must match the grid the tiles were built on, since Detour works out
    // from them which tile a position falls in.
    params.orig[0] = grid.originX;
    params.orig[1] = prepared.boundsMin.y;
    params.orig[2] = grid.originZ;
    params.tileWidth = grid.tileWorldSize;
    params.tileHeight = grid.tileWorldSize;
    params.maxTiles = tileSlots;
    params.maxPolys = maxTilePolygons;
    NavMeshPtr mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        return std::string("could not set up the navigation mesh (out of memory?)");
    }

    // The box of the polygons themselves: they float up to a cell above the floors.
    Vec3 meshMin = prepared.boundsMin;
    Vec3 meshMax = prepared.boundsMax;
    for (TileData& tile : tiles) {
        // The buffer starts with the header. The mesh keeps using this same buffer, so the pointer
        // stays valid after the release below.
        const auto* header = reinterpret_cast<const dtMeshHeader*>(tile.data.get());
        // With DT_TILE_FREE_DATA the mesh takes ownership on success alone. A refused tile still
        // belongs to tile.data, so the release has to wait until after this check.
        if (dtStatusFailed(
                mesh->addTile(tile.data.get(), tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            return std::string("could not add a tile to the navigation mesh");
        }
        tile.data.release();  // the mesh frees it now
        meshMin = {std::min(meshMin.x, header->bmin[0]), std::min(meshMin.y, header->bmin[1]),
                   std::min(meshMin.z, header->bmin[2])};
        meshMax = {std::max(meshMax.x, header->bmax[0]), std::max(meshMax.y, header->bmax[1]),
                   std::max(meshMax.z, header->bmax[2])};
    }

    BuiltNavMesh built;
    // Carries the widened box, because searches are clipped to it and would otherwise miss
    // polygons lying just above the floors.
    built.mesh = std::make_shared<BakedNavMesh>(BakedNavMesh{std::move(mesh), meshMin, meshMax});
    built.stats.polygonCount = polygonCount;
    built.stats.tileCount = static_cast<int>(tiles.size());
    built.stats.triangleCount = static_cast<int>(geometry.triangleCount());
    // The statistics report the box of the input geometry, which can be smaller than the one
    // stored with the mesh.
    built.stats.boundsMin = prepared.boundsMin;
    built.stats.boundsMax = prepared.boundsMax;
    return built;
}

}  // namespace engine::navigation_internal
