#include "dungeon/corridor_node.h"

#include <algorithm>
#include <cmath>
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

/// Working lists of one placement. Kept per thread so that a layout with tens of thousands of
/// corridors reuses their capacity instead of allocating twice per corridor.
struct PlacementBuffers {
    std::vector<const Node*> nearLeaves;
    std::vector<const Node*> farLeaves;
};

PlacementBuffers& placementBuffers() {
    thread_local PlacementBuffers buffers;
    return buffers;
}

void collectBothSides(const Node& nearStructure, const Node& farStructure,
                      PlacementBuffers& buffers) {
    buffers.nearLeaves.clear();
    buffers.farLeaves.clear();
    StructureHelper::collectLowestLeafes(nearStructure, buffers.nearLeaves);
    StructureHelper::collectLowestLeafes(farStructure, buffers.farLeaves);
}

/// Centre of a node's rectangle; a whole or half grid unit.
Vec2 centreOf(const Node& node) {
    return (node.TopRightAreaCorner.toVec2() + node.BottomLeftAreaCorner.toVec2()) / 2.0f;
}

IntVec2 gridCentreOf(const Node& node) {
    return StructureHelper::CalculateMiddlePoint(node.BottomLeftAreaCorner, node.TopRightAreaCorner);
}

/// An index drawn from [0, count); kept in range even if a source breaks its contract.
std::size_t drawIndex(RandomSource& random, std::size_t count) {
    const auto bound = static_cast<std::int32_t>(std::min<std::size_t>(count, kGridMax));
    const std::int32_t drawn = random.range(0, bound);
    return static_cast<std::size_t>(std::clamp(drawn, 0, bound - 1));
}

/// Chooses the near-side room. leaves comes in in breadth-first order and leaves as the kept
/// candidates, ordered by sortKey descending with ties in leaf order: those whose filterKey lies
/// within kNearCandidateReach of the first one's. One of them is drawn, unless there was only
/// one leaf. Filtering before the stable sort keeps the same elements in the same order as
/// sorting first, and leaves only the few kept to sort.
template <typename SortKey, typename FilterKey>
const Node* chooseNearStructure(std::vector<const Node*>& leaves, SortKey sortKey,
                                FilterKey filterKey, RandomSource& random) {
    if (leaves.size() == 1) {
        return leaves.front();
    }
    // max_element returns the earliest of equal maxima: the stable sort's first element.
    const Node* outermost = *std::max_element(
        leaves.begin(), leaves.end(),
        [&](const Node* a, const Node* b) { return sortKey(*a) < sortKey(*b); });
    const std::int64_t reference = filterKey(*outermost);
    std::erase_if(leaves, [&](const Node* leaf) {
        const std::int64_t distance = reference - filterKey(*leaf);
        return (distance < 0 ? -distance : distance) >= kNearCandidateReach;
    });
    std::stable_sort(leaves.begin(), leaves.end(), [&](const Node* a, const Node* b) {
        return sortKey(*a) > sortKey(*b);
    });
    return leaves[drawIndex(random, leaves.size())];
}

/// The far-side room: the first leaf by ascending key (ties in leaf order) among those that
/// face the near room, or the whole far structure when none does.
template <typename Faces, typename Key>
const Node& chooseFarStructure(const std::vector<const Node*>& leaves,
                               const Node& wholeStructure, Faces faces, Key key) {
    const Node* best = nullptr;
    for (const Node* leaf : leaves) {
        if (faces(*leaf) && (best == nullptr || key(*leaf) < key(*best))) {
            best = leaf;
        }
    }
    return best != nullptr ? *best : wholeStructure;
}

/// While the chosen near room gives no coordinate, drops every candidate in its row (or
/// column, by lineKey) and moves on to the first one left. Returns the coordinate found or
/// kNoCoordinate; chosen ends as the room it belongs to.
template <typename CoordinateOf, typename LineKey>
std::int32_t retryAlongNearSide(std::vector<const Node*>& candidates, const Node*& chosen,
                                CoordinateOf coordinateOf, LineKey lineKey) {
    std::int32_t coordinate = coordinateOf(*chosen);
    while (coordinate == kNoCoordinate && candidates.size() > 1) {
        const std::int32_t removedLine = lineKey(*chosen);
        std::erase_if(candidates, [&](const Node* c) { return lineKey(*c) == removedLine; });
        if (candidates.empty()) {
            break;
        }
        chosen = candidates.front();
        coordinate = coordinateOf(*chosen);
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
    if (node1 && node2) {
        GenerateCorridor(*node1, *node2, random);
    }
}

void CorridorNode::GenerateCorridor(const Node& first, const Node& second, RandomSource& random) {
    const RelativePosition relation = CheckPositionStructure2AgainstStructure1(first, second);
    const bool sideBySide = relation == RelativePosition::Right || relation == RelativePosition::Left;
    // near is the left or bottom structure of the pair, far the right or top one.
    const bool firstIsNear = relation == RelativePosition::Right || relation == RelativePosition::Up;
    const Node& nearStructure = firstIsNear ? first : second;
    const Node& farStructure = firstIsNear ? second : first;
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
    const Vec2 nearCentre = centreOf(nearStructure);
    const Vec2 farCentre = centreOf(farStructure);
    bool perpendicular = false;
    if (sideBySide) {
        const bool farIsLower = farCentre.y < nearCentre.y;
        perpendicular = ProcessRoomInRelationUpOrDown(farIsLower ? farStructure : nearStructure,
                                                      farIsLower ? nearStructure : farStructure,
                                                      random);
    } else {
        const bool farIsLefter = farCentre.x < nearCentre.x;
        perpendicular = ProcessRoomInRelationRightOrLeft(
            farIsLefter ? farStructure : nearStructure, farIsLefter ? nearStructure : farStructure,
            random);
    }
    if (perpendicular) {
        placementFound = dungeon::CorridorPlacement::Perpendicular;
        return;
    }
    // Nothing faces anything: an empty rectangle between the two, which builds no floor and
    // no walls.
    const IntVec2 between =
        StructureHelper::CalculateMiddlePoint(gridCentreOf(nearStructure), gridCentreOf(farStructure));
    BottomLeftAreaCorner = between;
    TopRightAreaCorner = between;
    placementFound = dungeon::CorridorPlacement::Empty;
}

RelativePosition CorridorNode::CheckPositionStructure2AgainstStructure1(const Node& first,
                                                                        const Node& second) {
    const float angle = CalculateAngle(centreOf(first), centreOf(second));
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

bool CorridorNode::ProcessRoomInRelationRightOrLeft(const Node& structure1Node,
                                                    const Node& structure2Node,
                                                    RandomSource& random) {
    PlacementBuffers& buffers = placementBuffers();
    collectBothSides(structure1Node, structure2Node, buffers);
    std::vector<const Node*>& leftCandidates = buffers.nearLeaves;
    const auto rightEdge = [](const Node& n) { return n.TopRightAreaCorner.x; };
    const Node* leftStructure = chooseNearStructure(leftCandidates, rightEdge, rightEdge, random);
    const Node& rightStructure = chooseFarStructure(
        buffers.farLeaves, structure2Node,
        [&](const Node& c) {
            return GetValidYForNeighourLeftRight(leftStructure->TopRightAreaCorner,
                                                 leftStructure->BottomRightAreaCorner,
                                                 c.TopLeftAreaCorner,
                                                 c.BottomLeftAreaCorner) != kNoCoordinate;
        },
        [](const Node& c) { return c.BottomRightAreaCorner.x; });
    const std::int32_t y = retryAlongNearSide(
        leftCandidates, leftStructure,
        [&](const Node& left) {
            return GetValidYForNeighourLeftRight(left.TopLeftAreaCorner, left.BottomRightAreaCorner,
                                                 rightStructure.TopLeftAreaCorner,
                                                 rightStructure.BottomLeftAreaCorner);
        },
        [](const Node& c) { return c.TopLeftAreaCorner.y; });
    if (y == kNoCoordinate) {
        return false;
    }
    BottomLeftAreaCorner = IntVec2(leftStructure->BottomRightAreaCorner.x, y);
    TopRightAreaCorner = IntVec2(rightStructure.TopLeftAreaCorner.x, saturatingAdd(y, corridorWidth));
    return true;
}

bool CorridorNode::ProcessRoomInRelationUpOrDown(const Node& structure1Node,
                                                 const Node& structure2Node, RandomSource& random) {
    PlacementBuffers& buffers = placementBuffers();
    collectBothSides(structure1Node, structure2Node, buffers);
    std::vector<const Node*>& bottomCandidates = buffers.nearLeaves;
    const Node* bottomStructure = chooseNearStructure(
        bottomCandidates, [](const Node& n) { return n.TopRightAreaCorner.y; },
        [](const Node& n) { return n.TopLeftAreaCorner.y; }, random);
    const Node& topStructure = chooseFarStructure(
        buffers.farLeaves, structure2Node,
        [&](const Node& c) {
            return GetValidXForNeighbourUpDown(bottomStructure->TopLeftAreaCorner,
                                               bottomStructure->TopRightAreaCorner,
                                               c.BottomLeftAreaCorner,
                                               c.BottomRightAreaCorner) != kNoCoordinate;
        },
        [](const Node& c) { return c.BottomRightAreaCorner.y; });
    const std::int32_t x = retryAlongNearSide(
        bottomCandidates, bottomStructure,
        [&](const Node& bottom) {
            return GetValidXForNeighbourUpDown(bottom.TopLeftAreaCorner, bottom.TopRightAreaCorner,
                                               topStructure.BottomLeftAreaCorner,
                                               topStructure.BottomRightAreaCorner);
        },
        [](const Node& c) { return c.TopLeftAreaCorner.x; });
    if (x == kNoCoordinate) {
        return false;
    }
    BottomLeftAreaCorner = IntVec2(x, bottomStructure->TopLeftAreaCorner.y);
    TopRightAreaCorner = IntVec2(saturatingAdd(x, corridorWidth), topStructure.BottomLeftAreaCorner.y);
    return true;
}

std::int32_t CorridorNode::GetValidYForNeighourLeftRight(IntVec2 leftNodeUp, IntVec2 leftNodeDown,
                                                         IntVec2 rightNodeUp,
                                                         IntVec2 rightNodeDown) const {
    // 64-bit ends: a corridor width near the 32-bit limit cannot overflow them.
    const std::int64_t w = modifierDistanceFromWall;
    const std::int64_t reach = std::int64_t{corridorWidth} + w;
    const std::int64_t lU = leftNodeUp.y;
    const std::int64_t lD = leftNodeDown.y;
    const std::int64_t rU = rightNodeUp.y;
    const std::int64_t rD = rightNodeDown.y;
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

std::int32_t CorridorNode::GetValidXForNeighbourUpDown(IntVec2 bottomNodeLeft,
                                                       IntVec2 bottomNodeRight,
                                                       IntVec2 topNodeLeft,
                                                       IntVec2 topNodeRight) const {
    const std::int64_t w = modifierDistanceFromWall;
    const std::int64_t reach = std::int64_t{corridorWidth} + w;
    const std::int64_t bL = bottomNodeLeft.x;
    const std::int64_t bR = bottomNodeRight.x;
    const std::int64_t tL = topNodeLeft.x;
    const std::int64_t tR = topNodeRight.x;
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

}  // namespace dungeon
