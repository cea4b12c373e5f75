#include "dungeon/corridor_node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

#include "dungeon/grid_arithmetic.h"
#include "dungeon/structure_helper.h"

namespace dungeon {
namespace {

constexpr std::int32_t kNoCoordinate = -1;
constexpr float kDegreesPerRadian = 57.29578f;
/// Near-side rooms whose outer edge lies within this many units of the outermost one compete
/// for the corridor, so corridors do not always leave from the same corner of a structure.
constexpr std::int64_t kNearCandidateReach = 10;

/// The two valid-coordinate searches for one corridor width and wall margin, kept here so
/// that the placement scans can have them inlined. Ends are 64-bit: a corridor width near the
/// 32-bit limit cannot overflow them.
class OverlapSearch {
  public:
    OverlapSearch(std::int32_t corridorWidth, std::int32_t distanceFromWall)
        : w(distanceFromWall), reach(std::int64_t{corridorWidth} + distanceFromWall) {}

    /// lU and lD: the left rectangle's top and bottom edges; rU and rD the right one's.
    std::int32_t validY(std::int64_t lU, std::int64_t lD, std::int64_t rU, std::int64_t rD) const {
        if (rU >= lU && lD >= rD) {
            return middleOf(lD + w, lU - reach);
        }
        if (lU >= rU && rD >= lD) {
            return middleOf(rD + w, rU - reach);
        }
        if (rD <= lU && lU <= rU) {
            return middleOf(rD + w, lU - reach);
        }
        if (rD <= lD && lD <= rU) {
            return middleOf(lD + w, rU - reach);
        }
        return kNoCoordinate;
    }

    /// bL and bR: the bottom rectangle's left and right edges; tL and tR the top one's.
    std::int32_t validX(std::int64_t bL, std::int64_t bR, std::int64_t tL, std::int64_t tR) const {
        // Strict on both sides, unlike the y search: at equal edges the two can pick other rows.
        if (tL < bL && bR < tR) {
            return middleOf(bL + w, bR - reach);
        }
        if (tL >= bL && bR >= tR) {
            return middleOf(tL + w, tR - reach);
        }
        if (tL <= bL && bL <= tR) {
            return middleOf(bL + w, tR - reach);
        }
        if (tL <= bR && bR <= tR) {
            return middleOf(tL + w, bR - reach);
        }
        return kNoCoordinate;
    }

  private:
    std::int64_t w;
    std::int64_t reach;
};

/// Working lists of the placements. Kept per thread so that a layout with tens of thousands
/// of corridors reuses their capacity instead of allocating for each corridor.
struct PlacementBuffers {
    std::vector<const LeafSnapshot*> nearCandidates;  ///< into the leaves of the near side
    std::vector<const Node*> walk;                    ///< leaves of a structure nobody indexed
    std::vector<LeafSnapshot> firstLeaves;
    std::vector<LeafSnapshot> secondLeaves;
};

PlacementBuffers& placementBuffers() {
    thread_local PlacementBuffers buffers;
    return buffers;
}

/// The leaves under a structure in breadth-first order, ranked by that order.
std::span<const LeafSnapshot> snapshotLeavesOf(const Node& structure,
                                               std::vector<const Node*>& walk,
                                               std::vector<LeafSnapshot>& snapshots) {
    walk.clear();
    snapshots.clear();
    StructureHelper::collectLowestLeafes(structure, walk);
    for (const Node* leaf : walk) {
        snapshots.push_back(LeafSnapshot::of(*leaf, static_cast<std::uint32_t>(snapshots.size())));
    }
    return snapshots;
}

/// Centre of a node's rectangle; a whole or half grid unit.
Vec2 centreOf(const Node& node) {
    return (node.TopRightAreaCorner.toVec2() + node.BottomLeftAreaCorner.toVec2()) / 2.0f;
}

IntVec2 gridCentreOf(const Node& node) {
    return StructureHelper::CalculateMiddlePoint(node.BottomLeftAreaCorner,
                                                 node.TopRightAreaCorner);
}

/// The relation of a direction (dx, dy) that lies clearly inside one sector, so that its
/// angle needs no arc tangent; nothing for one within a hair of a diagonal (or none at all),
/// where only the angle in single precision decides. The hair, a ten-thousandth of the
/// larger component, is far wider than the angle's rounding.
std::optional<RelativePosition> clearSectorOf(float dx, float dy) {
    constexpr double kHair = 1e-4;
    const double across = std::fabs(double{dx});
    const double along = std::fabs(double{dy});
    if (along < across * (1.0 - kHair)) {
        return dx > 0.0f ? RelativePosition::Right : RelativePosition::Left;
    }
    if (along > across * (1.0 + kHair)) {
        return dy > 0.0f ? RelativePosition::Up : RelativePosition::Down;
    }
    return std::nullopt;
}

/// An index drawn from [0, count); kept in range even if a source breaks its contract.
std::size_t drawIndex(RandomSource& random, std::size_t count) {
    assert(count > 0);
    const auto bound = static_cast<std::int32_t>(std::min<std::size_t>(count, kGridMax));
    const std::int32_t drawn =
        withInlinedDraws(random, [bound](auto& source) { return source.range(0, bound); });
    return static_cast<std::size_t>(std::clamp(drawn, 0, bound - 1));
}

/// Whether a comes before b in a stable descending sort of the breadth-first leaves by key.
template <typename Key>
bool outranks(const LeafSnapshot& a, const LeafSnapshot& b, Key key) {
    const std::int32_t keyA = key(a);
    const std::int32_t keyB = key(b);
    // Bitwise, not short-circuit: scans over unordered rooms would mispredict the branches.
    return (keyA > keyB) | ((keyA == keyB) & (a.rank < b.rank));
}

/// How one side of a placement ranks its leaves: the key of a leaf, and bounds of that key
/// over a block of leaves, so that scans can pass over blocks that cannot matter.
template <typename Key, typename Low, typename High>
struct RankedBy {
    Key key;    ///< of a LeafSnapshot
    Low low;    ///< lowest key of a LeafBlockBounds
    High high;  ///< highest key of a LeafBlockBounds
};
template <typename Key, typename Low, typename High>
RankedBy(Key, Low, High) -> RankedBy<Key, Low, High>;

/// The order of a stable descending sort of the breadth-first leaves by key, on pointers to them.
template <typename Key>
struct RankOrder {
    Key key;
    bool operator()(const LeafSnapshot* a, const LeafSnapshot* b) const {
        return outranks(*a, *b, key);
    }
};
template <typename Key>
RankOrder(Key) -> RankOrder<Key>;

/// Chooses the near-side room and fills candidates with its competitors (none when there is only
/// one leaf, which leaves nothing to retry with): the leaves whose filter key lies within
/// kNearCandidateReach of that of the first leaf by sort key descending. Ordered by sort key
/// descending with ties in leaf order, one of them is drawn, unless there is only one leaf; the
/// candidates are left in that order only up to the drawn place (see retryAlongNearSide).
/// Filtering before ordering keeps the same elements in the same order as a stable sort of all
/// leaves would, and leaves only the few kept to order.
template <typename Sort, typename Filter>
LeafSnapshot chooseNearStructure(const LeafRun& leaves,
                                 std::vector<const LeafSnapshot*>& candidates, Sort sort,
                                 Filter filter, RandomSource& random) {
    candidates.clear();
    if (leaves.size() == 1) {
        return leaves.front();  // nothing to retry with: the candidates stay empty
    }
    const LeafSnapshot* outermost = &leaves.front();
    // A block whose highest key is below the best so far holds nothing that outranks it.
    leaves.scan(
        [&](const LeafBlockBounds& block) { return sort.high(block) < sort.key(*outermost); },
        [&](const LeafSnapshot& leaf) {
            outermost = outranks(leaf, *outermost, sort.key) ? &leaf : outermost;
        });
    const std::int64_t reference = filter.key(*outermost);
    leaves.scan(
        [&](const LeafBlockBounds& block) {
            return filter.high(block) <= reference - kNearCandidateReach ||
                   filter.low(block) >= reference + kNearCandidateReach;
        },
        [&](const LeafSnapshot& leaf) {
            const std::int64_t distance = reference - filter.key(leaf);
            if ((distance < 0 ? -distance : distance) < kNearCandidateReach) {
                candidates.push_back(&leaf);
            }
        });
    // Only the drawn place needs its room; the full order is made only if a retry needs it.
    const std::size_t drawn = drawIndex(random, candidates.size());
    std::nth_element(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(drawn),
                     candidates.end(), RankOrder{sort.key});
    return *candidates[drawn];
}

/// The far-side room: the first leaf by ascending key (ties in leaf order) among those that
/// face the near room, or the whole far structure when none does.
template <typename Faces, typename Order>
LeafSnapshot chooseFarStructure(const LeafRun& leaves, const Node& wholeStructure, Faces faces,
                                Order order) {
    if (leaves.size() == 1 && wholeStructure.childCount() == 0) {
        return leaves.front();  // the structure's own room, whether it faces or not
    }
    const LeafSnapshot* best = nullptr;
    // Above every key while there is no best, so that the first room that faces becomes it.
    std::int64_t bestKey = std::numeric_limits<std::int64_t>::max();
    std::uint32_t bestRank = std::numeric_limits<std::uint32_t>::max();
    // A block whose lowest key is above the best so far holds nothing that comes before it.
    leaves.scan(
        [&](const LeafBlockBounds& block) { return order.low(block) > bestKey; },
        [&](const LeafSnapshot& leaf) {
            // Order first: once a best is found few rooms come before it, so the costly
            // facing test is seldom made and the branch seldom mispredicted.
            const std::int64_t key = order.key(leaf);
            if (((key < bestKey) | ((key == bestKey) & (leaf.rank < bestRank))) && faces(leaf)) {
                best = &leaf;
                bestKey = key;
                bestRank = leaf.rank;
            }
        });
    return best != nullptr ? *best : LeafSnapshot::of(wholeStructure, 0);
}

/// While the chosen near room gives no coordinate, drops every candidate in its row (or
/// column, by lineKey) and moves on to the first one left in the order of the sort key.
/// Returns the coordinate found or kNoCoordinate; chosen ends as the room it belongs to.
template <typename CoordinateOf, typename LineKey, typename SortKey>
std::int32_t retryAlongNearSide(std::vector<const LeafSnapshot*>& candidates, LeafSnapshot& chosen,
                                CoordinateOf coordinateOf, LineKey lineKey, SortKey sortKey) {
    std::int32_t coordinate = coordinateOf(chosen);
    if (coordinate == kNoCoordinate && candidates.size() > 1) {
        std::sort(candidates.begin(), candidates.end(), RankOrder{sortKey});
    }
    while (coordinate == kNoCoordinate && candidates.size() > 1) {
        const std::int32_t removedLine = lineKey(chosen);
        std::erase_if(candidates,
                      [&](const LeafSnapshot* c) { return lineKey(*c) == removedLine; });
        if (candidates.empty()) {
            break;
        }
        chosen = *candidates.front();
        coordinate = coordinateOf(chosen);
    }
    return coordinate;
}

}  // namespace

CorridorNode::CorridorNode(const std::shared_ptr<Node>& node1, const std::shared_ptr<Node>& node2,
                           std::int32_t corridorWidthValue, RandomSource& random)
    : Node(std::weak_ptr<Node>{}),
      structure1(node1),
      structure2(node2),
      corridorWidth(corridorWidthValue),
      modifierDistanceFromWall(1) {
    if (!node1 || !node2) {
        return;
    }
    PlacementBuffers& buffers = placementBuffers();
    const Structure first{*node1,
                          LeafRun(snapshotLeavesOf(*node1, buffers.walk, buffers.firstLeaves))};
    const Structure second{*node2,
                           LeafRun(snapshotLeavesOf(*node2, buffers.walk, buffers.secondLeaves))};
    GenerateCorridor(first, second, random);
}

CorridorNode::CorridorNode(const std::shared_ptr<RoomNode>& node1,
                           const std::shared_ptr<RoomNode>& node2, std::int32_t corridorWidthValue,
                           IndexedLeaves leaves, RandomSource& random)
    : Node(std::weak_ptr<Node>{}),
      structure1(node1),
      structure2(node2),
      corridorWidth(corridorWidthValue),
      modifierDistanceFromWall(1) {
    assert(node1 && node2 && !leaves.ofStructure1.empty() && !leaves.ofStructure2.empty());
    GenerateCorridor({*node1, leaves.ofStructure1}, {*node2, leaves.ofStructure2}, random);
}

void CorridorNode::GenerateCorridor(const Structure& first, const Structure& second,
                                    RandomSource& random) {
    const RelativePosition relation =
        CheckPositionStructure2AgainstStructure1(first.node, second.node);
    const bool sideBySide =
        relation == RelativePosition::Right || relation == RelativePosition::Left;
    // near is the left or bottom structure of the pair, far the right or top one.
    const bool firstIsNear =
        relation == RelativePosition::Right || relation == RelativePosition::Up;
    const Structure& nearStructure = firstIsNear ? first : second;
    const Structure& farStructure = firstIsNear ? second : first;
    const bool facing = sideBySide
                            ? ProcessRoomInRelationRightOrLeft(nearStructure, farStructure, random)
                            : ProcessRoomInRelationUpOrDown(nearStructure, farStructure, random);
    if (facing) {
        placementFound = dungeon::CorridorPlacement::Facing;
        return;
    }
    // No pair of rooms overlaps across the corridor's direction, typically two rooms of a
    // horizontal split lying further apart in x than in y. Rather than leave them unjoined,
    // try the other axis, ordered by the centres; ties keep the near structure first.
    const Vec2 nearCentre = centreOf(nearStructure.node);
    const Vec2 farCentre = centreOf(farStructure.node);
    bool perpendicular = false;
    if (sideBySide) {
        const bool farIsLower = farCentre.y < nearCentre.y;
        perpendicular =
            ProcessRoomInRelationUpOrDown(farIsLower ? farStructure : nearStructure,
                                          farIsLower ? nearStructure : farStructure, random);
    } else {
        const bool farIsLefter = farCentre.x < nearCentre.x;
        perpendicular =
            ProcessRoomInRelationRightOrLeft(farIsLefter ? farStructure : nearStructure,
                                             farIsLefter ? nearStructure : farStructure, random);
    }
    if (perpendicular) {
        placementFound = dungeon::CorridorPlacement::Perpendicular;
        return;
    }
    // Nothing faces anything: an empty rectangle between the two, which builds no floor and
    // no walls.
    const IntVec2 between = StructureHelper::CalculateMiddlePoint(gridCentreOf(nearStructure.node),
                                                                  gridCentreOf(farStructure.node));
    BottomLeftAreaCorner = between;
    TopRightAreaCorner = between;
    placementFound = dungeon::CorridorPlacement::Empty;
}

RelativePosition CorridorNode::CheckPositionStructure2AgainstStructure1(const Node& first,
                                                                        const Node& second) {
    const Vec2 firstCentre = centreOf(first);
    const Vec2 secondCentre = centreOf(second);
    if (const std::optional<RelativePosition> clear =
            clearSectorOf(secondCentre.x - firstCentre.x, secondCentre.y - firstCentre.y)) {
        return *clear;
    }
    const float angle = CalculateAngle(firstCentre, secondCentre);
    if (angle >= 135.0f || angle <= -135.0f) {
        return RelativePosition::Left;
    }
    if (angle > 45.0f) {
        return RelativePosition::Up;
    }
    if (angle < -45.0f) {
        return RelativePosition::Down;
    }
    // Exactly +-45 degrees counts as side by side, as +-135 does on the left: the horizontal
    // sectors are closed at both diagonals.
    return RelativePosition::Right;
}

float CorridorNode::CalculateAngle(Vec2 middlePointStructure1Temp, Vec2 middlePointStructure2Temp) {
    return std::atan2(middlePointStructure2Temp.y - middlePointStructure1Temp.y,
                      middlePointStructure2Temp.x - middlePointStructure1Temp.x) *
           kDegreesPerRadian;
}

bool CorridorNode::ProcessRoomInRelationRightOrLeft(const Structure& structure1Side,
                                                    const Structure& structure2Side,
                                                    RandomSource& random) {
    std::vector<const LeafSnapshot*>& leftCandidates = placementBuffers().nearCandidates;
    const OverlapSearch search(corridorWidth, modifierDistanceFromWall);
    const RankedBy rightEdge{[](const LeafSnapshot& n) { return n.TopRightAreaCorner.x; },
                             [](const LeafBlockBounds& b) { return b.minTopRightX; },
                             [](const LeafBlockBounds& b) { return b.maxTopRightX; }};
    LeafSnapshot leftStructure =
        chooseNearStructure(structure1Side.leaves, leftCandidates, rightEdge, rightEdge, random);
    const LeafSnapshot rightStructure = chooseFarStructure(
        structure2Side.leaves, structure2Side.node,
        [&](const LeafSnapshot& c) {
            return search.validY(leftStructure.TopRightAreaCorner.y,
                                 leftStructure.BottomRightAreaCorner.y, c.TopLeftAreaCorner.y,
                                 c.BottomLeftAreaCorner.y) != kNoCoordinate;
        },
        RankedBy{[](const LeafSnapshot& c) { return c.BottomRightAreaCorner.x; },
                 [](const LeafBlockBounds& b) { return b.minBottomRightX; }, nullptr});
    const std::int32_t y = retryAlongNearSide(
        leftCandidates, leftStructure,
        [&](const LeafSnapshot& left) {
            return search.validY(left.TopLeftAreaCorner.y, left.BottomRightAreaCorner.y,
                                 rightStructure.TopLeftAreaCorner.y,
                                 rightStructure.BottomLeftAreaCorner.y);
        },
        [](const LeafSnapshot& c) { return c.TopLeftAreaCorner.y; }, rightEdge.key);
    if (y == kNoCoordinate) {
        return false;
    }
    BottomLeftAreaCorner = IntVec2(leftStructure.BottomRightAreaCorner.x, y);
    TopRightAreaCorner =
        IntVec2(rightStructure.TopLeftAreaCorner.x, saturatingAdd(y, corridorWidth));
    return true;
}

bool CorridorNode::ProcessRoomInRelationUpOrDown(const Structure& structure1Side,
                                                 const Structure& structure2Side,
                                                 RandomSource& random) {
    std::vector<const LeafSnapshot*>& bottomCandidates = placementBuffers().nearCandidates;
    const OverlapSearch search(corridorWidth, modifierDistanceFromWall);
    const RankedBy topEdge{[](const LeafSnapshot& n) { return n.TopRightAreaCorner.y; }, nullptr,
                           [](const LeafBlockBounds& b) { return b.maxTopRightY; }};
    LeafSnapshot bottomStructure =
        chooseNearStructure(structure1Side.leaves, bottomCandidates, topEdge,
                            RankedBy{[](const LeafSnapshot& n) { return n.TopLeftAreaCorner.y; },
                                     [](const LeafBlockBounds& b) { return b.minTopLeftY; },
                                     [](const LeafBlockBounds& b) { return b.maxTopLeftY; }},
                            random);
    const LeafSnapshot topStructure = chooseFarStructure(
        structure2Side.leaves, structure2Side.node,
        [&](const LeafSnapshot& c) {
            return search.validX(bottomStructure.TopLeftAreaCorner.x,
                                 bottomStructure.TopRightAreaCorner.x, c.BottomLeftAreaCorner.x,
                                 c.BottomRightAreaCorner.x) != kNoCoordinate;
        },
        RankedBy{[](const LeafSnapshot& c) { return c.BottomRightAreaCorner.y; },
                 [](const LeafBlockBounds& b) { return b.minBottomRightY; }, nullptr});
    const std::int32_t x = retryAlongNearSide(
        bottomCandidates, bottomStructure,
        [&](const LeafSnapshot& bottom) {
            return search.validX(bottom.TopLeftAreaCorner.x, bottom.TopRightAreaCorner.x,
                                 topStructure.BottomLeftAreaCorner.x,
                                 topStructure.BottomRightAreaCorner.x);
        },
        [](const LeafSnapshot& c) { return c.TopLeftAreaCorner.x; }, topEdge.key);
    if (x == kNoCoordinate) {
        return false;
    }
    BottomLeftAreaCorner = IntVec2(x, bottomStructure.TopLeftAreaCorner.y);
    TopRightAreaCorner =
        IntVec2(saturatingAdd(x, corridorWidth), topStructure.BottomLeftAreaCorner.y);
    return true;
}

std::int32_t CorridorNode::GetValidYForNeighourLeftRight(IntVec2 leftNodeUp, IntVec2 leftNodeDown,
                                                         IntVec2 rightNodeUp,
                                                         IntVec2 rightNodeDown) const {
    return OverlapSearch(corridorWidth, modifierDistanceFromWall)
        .validY(leftNodeUp.y, leftNodeDown.y, rightNodeUp.y, rightNodeDown.y);
}

std::int32_t CorridorNode::GetValidXForNeighbourUpDown(IntVec2 bottomNodeLeft,
                                                       IntVec2 bottomNodeRight, IntVec2 topNodeLeft,
                                                       IntVec2 topNodeRight) const {
    return OverlapSearch(corridorWidth, modifierDistanceFromWall)
        .validX(bottomNodeLeft.x, bottomNodeRight.x, topNodeLeft.x, topNodeRight.x);
}

}  // namespace dungeon
