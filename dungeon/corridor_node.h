#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "dungeon/corridor_placement.h"
#include "dungeon/leaf_run.h"
#include "dungeon/leaf_snapshot.h"
#include "dungeon/node.h"
#include "dungeon/random_source.h"
#include "dungeon/relative_position.h"
#include "dungeon/room_node.h"
#include "dungeon/standard_random_source.h"

namespace dungeon {

/// A straight corridor joining two sibling structures of the partition tree. It places itself
/// while it is constructed; only BottomLeftAreaCorner and TopRightAreaCorner describe it.
class CorridorNode final : public Node {
  public:
    /// The leaves under both structures, already listed by a caller that indexed the whole
    /// partition once; only CorridorsGenerator makes them.
    class IndexedLeaves {
        friend class CorridorsGenerator;
        IndexedLeaves(LeafRun first, LeafRun second) : ofStructure1(first), ofStructure2(second) {}

      public:
        LeafRun ofStructure1;
        LeafRun ofStructure2;
    };

    /// node1 and node2 are the first and second child of a split. random gives the draws a
    /// placement may need. Without both nodes the corridor stays an empty rectangle at (0, 0).
    CorridorNode(const std::shared_ptr<Node>& node1, const std::shared_ptr<Node>& node2,
                 std::int32_t corridorWidth, RandomSource& random = defaultRandomSource());
    /// The same placement from leaves listed beforehand.
    CorridorNode(const std::shared_ptr<RoomNode>& node1, const std::shared_ptr<RoomNode>& node2,
                 std::int32_t corridorWidth, IndexedLeaves leaves, RandomSource& random);

    std::shared_ptr<Node> firstStructure() const { return structure1.lock(); }
    std::shared_ptr<Node> secondStructure() const { return structure2.lock(); }
    dungeon::CorridorPlacement placement() const { return placementFound; }

    /// Bottom y of a horizontal corridor between a left and a right rectangle, or -1. Only the
    /// y components are read: the left rectangle's top and bottom, then the right one's.
    std::int32_t GetValidYForNeighourLeftRight(IntVec2 leftNodeUp, IntVec2 leftNodeDown,
                                               IntVec2 rightNodeUp, IntVec2 rightNodeDown) const;
    /// Left x of a vertical corridor between a bottom and a top rectangle, or -1. Only the x
    /// components are read: the bottom rectangle's left and right, then the top one's.
    std::int32_t GetValidXForNeighbourUpDown(IntVec2 bottomNodeLeft, IntVec2 bottomNodeRight,
                                             IntVec2 topNodeLeft, IntVec2 topNodeRight) const;

  private:
    /// One side of the corridor: the structure and the leaves under it.
    struct Structure {
        const Node& node;
        LeafRun leaves;
    };

    void GenerateCorridor(const Structure& first, const Structure& second, RandomSource& random);
    static RelativePosition CheckPositionStructure2AgainstStructure1(const Node& first,
                                                                     const Node& second);
    static float CalculateAngle(Vec2 middlePointStructure1Temp, Vec2 middlePointStructure2Temp);
    /// Each returns whether it found a valid coordinate; it sets the corners only then.
    bool ProcessRoomInRelationRightOrLeft(const Structure& structure1Side,
                                          const Structure& structure2Side, RandomSource& random);
    bool ProcessRoomInRelationUpOrDown(const Structure& structure1Side,
                                       const Structure& structure2Side, RandomSource& random);

    std::weak_ptr<Node> structure1;
    std::weak_ptr<Node> structure2;
    std::int32_t corridorWidth;
    std::int32_t modifierDistanceFromWall;
    dungeon::CorridorPlacement placementFound = dungeon::CorridorPlacement::Empty;
};

}  // namespace dungeon
