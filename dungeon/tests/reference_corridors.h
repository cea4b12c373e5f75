/*
 * Computes the expected corridors of a room tree as plain rectangles, for comparison with the
 * generator's. Nodes with two children are visited deepest layer first; for each, the angle
 * between the children's centres picks an axis and a near and far side. One placement is tried on
 * that axis, then one on the other, and if both fail the result is a single point. All steps draw
 * from the same random source, so the order of visits and attempts is part of the result.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <limits>
#include <memory>
#include <vector>

#include "dungeon/corridor_node.h"
#include "dungeon/corridor_placement.h"
#include "dungeon/random_source.h"
#include "dungeon/room_node.h"
#include "dungeon/tests/layout_fixtures.h"

// A plain, unoptimised rendering of the corridor placement, step by step: fresh leaf lists
// from a queue walk, full stable sorts, then the filters. The generator's version must give
// the same rectangles from the same draws.
namespace dungeon::testing::reference {

struct Corridor {
    Rect rect;
    CorridorPlacement placement;
    bool operator==(const Corridor&) const = default;
};

// Lists the childless nodes breadth-first, or the node itself if it has no children. The order
// matters later, because the stable sorts keep it among equal keys. The pointers do not own the
// nodes, so the tree must outlive the list.
inline std::vector<const Node*> leavesOf(const Node& node) {
    if (node.ChildrenNodeList().empty()) {
        return {&node};
    }
    std::vector<const Node*> leaves;
    std::deque<const Node*> queue;
    for (const auto& child : node.ChildrenNodeList()) {
        queue.push_back(child.get());
    }
    while (!queue.empty()) {
        const Node* current = queue.front();
        queue.pop_front();
        if (current->ChildrenNodeList().empty()) {
            leaves.push_back(current);
        }
        for (const auto& child : current->ChildrenNodeList()) {
            queue.push_back(child.get());
        }
    }
    return leaves;
}

/// The mirror-image parts of one placement: which corner component serves where.
struct Axis {
    // True when the near structure is the left one and the far the right one; false when near is
    // below and far above.
    bool sideBySide;
    std::int32_t nearSortKey(const Node& n) const {
        return sideBySide ? n.TopRightAreaCorner.x : n.TopRightAreaCorner.y;
    }
    std::int32_t nearFilterKey(const Node& n) const {
        return sideBySide ? n.TopRightAreaCorner.x : n.TopLeftAreaCorner.y;
    }
    std::int32_t nearLineKey(const Node& n) const {
        return sideBySide ? n.TopLeftAreaCorner.y : n.TopLeftAreaCorner.x;
    }
    // Side by side, this ranks far rooms by their right edge: a room spanning x 40 to 50 comes
    // before one spanning 32 to 70. Stacked, it ranks by the bottom edge.
    std::int32_t farKey(const Node& n) const {
        return sideBySide ? n.BottomRightAreaCorner.x : n.BottomRightAreaCorner.y;
    }
};

// Tries one axis and returns false, leaving rect untouched, when no near candidate shares a usable
// overlap with the far room. A failed attempt may already have used up a draw.
inline bool place(const CorridorNode& searches, std::int32_t corridorWidth, Axis axis,
                  const Node& nearStructure, const Node& farStructure, RandomSource& random,
                  Rect& rect) {
    std::vector<const Node*> sorted = leavesOf(nearStructure);
    std::stable_sort(sorted.begin(), sorted.end(), [&](const Node* a, const Node* b) {
        return axis.nearSortKey(*a) > axis.nearSortKey(*b);
    });
    std::vector<const Node*> candidates;
    const Node* nearRoom = sorted.front();
    // A lone leaf is taken without a draw. With several leaves a draw is made even if the filter
    // leaves one candidate, and skipping it would shift later draws.
    if (sorted.size() == 1) {
        candidates = sorted;
    } else {
        // The 64-bit reference keeps the subtraction from overflowing. With right edges 30, 25 and
        // 15, the first two stay and 15 is out; a distance of exactly 10 is out too.
        const std::int64_t reference = axis.nearFilterKey(*sorted.front());
        for (const Node* c : sorted) {
            if (std::abs(reference - axis.nearFilterKey(*c)) < 10) {
                candidates.push_back(c);
            }
        }
        nearRoom = candidates[static_cast<std::size_t>(
            random.range(0, static_cast<std::int32_t>(candidates.size())))];
    }
    const auto coordinate = [&](const Node& nearNode, const Node& farNode, bool forFilter) {
        if (axis.sideBySide) {
            return searches.GetValidYForNeighourLeftRight(
                forFilter ? nearNode.TopRightAreaCorner : nearNode.TopLeftAreaCorner,
                nearNode.BottomRightAreaCorner, farNode.TopLeftAreaCorner,
                farNode.BottomLeftAreaCorner);
        }
        return searches.GetValidXForNeighbourUpDown(
            nearNode.TopLeftAreaCorner, nearNode.TopRightAreaCorner, farNode.BottomLeftAreaCorner,
            farNode.BottomRightAreaCorner);
    };
    std::vector<const Node*> farCandidates;
    for (const Node* c : leavesOf(farStructure)) {
        if (coordinate(*nearRoom, *c, true) != -1) {
            farCandidates.push_back(c);
        }
    }
    std::stable_sort(farCandidates.begin(), farCandidates.end(), [&](const Node* a, const Node* b) {
        return axis.farKey(*a) < axis.farKey(*b);
    });
    // If no far leaf faces the near room, the whole far structure stands in, and the corridor ends
    // at its edge.
    const Node& farRoom = farCandidates.empty() ? farStructure : *farCandidates.front();
    std::int32_t found = coordinate(*nearRoom, farRoom, false);
    // The far room stays fixed while near rooms are retried. Each pass erases every candidate on
    // the failed room's line, itself included, so the loop ends. Example: a near room with top 10
    // misses a far space spanning y 50 to 70, its row is dropped, and the next room, spanning 50
    // to 60, gives 53.
    while (found == -1 && candidates.size() > 1) {
        const std::int32_t line = axis.nearLineKey(*nearRoom);
        std::erase_if(candidates, [&](const Node* c) { return axis.nearLineKey(*c) == line; });
        if (candidates.empty()) {
            break;
        }
        nearRoom = candidates.front();
        found = coordinate(*nearRoom, farRoom, false);
    }
    if (found == -1) {
        return false;
    }
    // The sum is taken in 64 bits and capped, so a huge width cannot wrap the far edge round to a
    // negative value.
    const auto far = static_cast<std::int32_t>(std::min<std::int64_t>(
        std::int64_t{found} + corridorWidth, std::numeric_limits<std::int32_t>::max()));
    rect =
        axis.sideBySide
            ? Rect{{nearRoom->BottomRightAreaCorner.x, found}, {farRoom.TopLeftAreaCorner.x, far}}
            : Rect{{found, nearRoom->TopLeftAreaCorner.y}, {far, farRoom.BottomLeftAreaCorner.y}};
    return true;
}

// Each coordinate becomes a float before the addition, which avoids integer overflow near the
// limits.
inline float centreX(const Node& n) {
    return (static_cast<float>(n.TopRightAreaCorner.x) +
            static_cast<float>(n.BottomLeftAreaCorner.x)) /
           2.0f;
}
inline float centreY(const Node& n) {
    return (static_cast<float>(n.TopRightAreaCorner.y) +
            static_cast<float>(n.BottomLeftAreaCorner.y)) /
           2.0f;
}

inline Corridor corridorBetween(const Node& first, const Node& second, std::int32_t corridorWidth,
                                RandomSource& random) {
    // Holds no structures; it supplies the width to the valid-coordinate searches.
    const CorridorNode searches(nullptr, nullptr, corridorWidth);
    const float angle =
        std::atan2(centreY(second) - centreY(first), centreX(second) - centreX(first)) * 57.29578f;
    // The comparisons are strict, so exact diagonals such as 45 or 135 degrees count as side by
    // side. Centres (10, 5) and (27.5, 19) give about 38.7 degrees: side by side, first one near.
    const bool sideBySide =
        !(angle > 45.0f && angle < 135.0f) && !(angle < -45.0f && angle > -135.0f);
    const bool firstIsNear = sideBySide ? (angle > -135.0f && angle < 135.0f) : angle > 0.0f;
    const Node& nearStructure = firstIsNear ? first : second;
    const Node& farStructure = firstIsNear ? second : first;
    Rect rect;
    if (place(searches, corridorWidth, {sideBySide}, nearStructure, farStructure, random, rect)) {
        return {rect, CorridorPlacement::Facing};
    }
    // On the other axis, near means the lower or the more left centre, so the roles are decided
    // afresh. Equal centres keep the earlier roles.
    const bool swap = sideBySide ? centreY(farStructure) < centreY(nearStructure)
                                 : centreX(farStructure) < centreX(nearStructure);
    if (place(searches, corridorWidth, {!sideBySide}, swap ? farStructure : nearStructure,
              swap ? nearStructure : farStructure, random, rect)) {
        return {rect, CorridorPlacement::Perpendicular};
    }
    const auto middle = [](std::int64_t a, std::int64_t b) {
        return static_cast<std::int32_t>(std::trunc(static_cast<float>(a + b) / 2.0f));
    };
    // Truncation happens at each of the two levels, which can differ from averaging all four
    // values: 0..3 and 1..4 give 1 and 2, then 1, not 2. For rooms (0, 0)-(10, 10) and (30,
    // 12)-(40, 22) the point is (20, 11).
    const IntVec2 between{
        middle(middle(nearStructure.BottomLeftAreaCorner.x, nearStructure.TopRightAreaCorner.x),
               middle(farStructure.BottomLeftAreaCorner.x, farStructure.TopRightAreaCorner.x)),
        middle(middle(nearStructure.BottomLeftAreaCorner.y, nearStructure.TopRightAreaCorner.y),
               middle(farStructure.BottomLeftAreaCorner.y, farStructure.TopRightAreaCorner.y))};
    return {{between, between}, CorridorPlacement::Empty};
}

inline std::vector<Corridor> corridorsOf(const std::vector<std::shared_ptr<RoomNode>>& allNodes,
                                         std::int32_t corridorWidth, RandomSource& random) {
    std::vector<std::shared_ptr<RoomNode>> sorted = allNodes;
    // Sorting a copy leaves the caller's list alone, and stability keeps its order within a layer,
    // which fixes who draws first.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return a->TreeLayerIndex > b->TreeLayerIndex;
    });
    std::vector<Corridor> corridors;
    for (const auto& node : sorted) {
        if (node->ChildrenNodeList().size() == 2) {
            corridors.push_back(corridorBetween(
                *node->ChildrenNodeList()[0], *node->ChildrenNodeList()[1], corridorWidth, random));
        }
    }
    return corridors;
}

}  // namespace dungeon::testing::reference
