/*
 * Checks the tree and geometry under the layout code: rooms linked to parents, corridors kept
 * outside that tree, the order in which leaves are gathered, middle points and vector arithmetic.
 * Trees are built by hand through RoomNode::Create, which appends the new node to its parent, so
 * creation order fixes the child order the tests expect. Several cases sit at the 32-bit limits,
 * where plain integer arithmetic would overflow.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "dungeon/corridor_node.h"
#include "dungeon/room_node.h"
#include "dungeon/structure_helper.h"

namespace dungeon {
namespace {

constexpr std::int32_t kLowestInt = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kHighestInt = std::numeric_limits<std::int32_t>::max();

// A room gets two opposite corners and mixes their coordinates for the others: (2, 3) and (10, 7)
// yield bottom right (10, 3) and top left (2, 7).
TEST(RoomNode, DerivesTheOtherCornersAndLinksUnderItsParent) {
    const auto parent = RoomNode::Create({0, 0}, {20, 20}, nullptr, 0);
    const auto first = RoomNode::Create({2, 3}, {10, 7}, parent, 1);
    const auto second = RoomNode::Create({10, 3}, {20, 7}, parent, 1);

    EXPECT_EQ(first->BottomRightAreaCorner, IntVec2(10, 3));
    EXPECT_EQ(first->TopLeftAreaCorner, IntVec2(2, 7));
    EXPECT_EQ(first->Width(), 8);
    EXPECT_EQ(first->Length(), 4);
    EXPECT_EQ(first->TreeLayerIndex, 1);
    EXPECT_FALSE(first->Visted);
    EXPECT_EQ(first->Parent.lock(), parent);
    EXPECT_TRUE(parent->Parent.expired());
    ASSERT_EQ(parent->ChildrenNodeList().size(), 2u);
    EXPECT_EQ(parent->ChildrenNodeList()[0], first);
    EXPECT_EQ(parent->ChildrenNodeList()[1], second);

    parent->RemoveChild(first.get());
    ASSERT_EQ(parent->ChildrenNodeList().size(), 1u);
    EXPECT_EQ(parent->ChildrenNodeList()[0], second);
}

TEST(RoomNode, WidthAndLengthAreExactAtTheGridLimits) {
    const auto space = RoomNode::Create({kLowestInt, kHighestInt}, {kHighestInt, kLowestInt}, nullptr, 0);
    // Widening one operand first keeps the expected value exact, since 2^32 - 1 does not fit 32
    // bits. The y corners are inverted, so the length is negative and not normalised.
    EXPECT_EQ(space->Width(), std::int64_t{kHighestInt} - kLowestInt);
    EXPECT_EQ(space->Length(), std::int64_t{kLowestInt} - kHighestInt);
}

TEST(CorridorNode, StandsOutsideTheTree) {
    const auto a = RoomNode::Create({0, 0}, {10, 10}, nullptr, 3);
    const auto b = RoomNode::Create({20, 0}, {30, 10}, nullptr, 3);
    // The last argument is the corridor width; the layer stays 0 although both structures lie on
    // layer 3.
    const CorridorNode corridor(a, b, 3);
    EXPECT_EQ(corridor.TreeLayerIndex, 0);
    EXPECT_TRUE(corridor.Parent.expired());
    EXPECT_TRUE(corridor.ChildrenNodeList().empty());
    EXPECT_EQ(corridor.BottomRightAreaCorner, IntVec2(0, 0));
    EXPECT_EQ(corridor.TopLeftAreaCorner, IntVec2(0, 0));
    EXPECT_EQ(corridor.firstStructure(), a);
    EXPECT_EQ(corridor.secondStructure(), b);
    EXPECT_TRUE(a->ChildrenNodeList().empty());
}

// Here b precedes a1 and a2 because it lies one layer higher. A childless start node is its own
// single leaf.
TEST(StructureHelper, LeafExtractionIsBreadthFirst) {
    const auto root = RoomNode::Create({0, 0}, {100, 100}, nullptr, 0);
    EXPECT_EQ(StructureHelper::TraverseGraphToExtractLowestLeafes(root),
              (std::vector<std::shared_ptr<Node>>{root}));

    const auto a = RoomNode::Create({0, 0}, {50, 100}, root, 1);
    const auto b = RoomNode::Create({50, 0}, {100, 100}, root, 1);
    const auto a1 = RoomNode::Create({0, 0}, {50, 40}, a, 2);
    const auto a2 = RoomNode::Create({0, 40}, {50, 100}, a, 2);
    EXPECT_EQ(StructureHelper::TraverseGraphToExtractLowestLeafes(root),
              (std::vector<std::shared_ptr<Node>>{b, a1, a2}));
    EXPECT_EQ(StructureHelper::TraverseGraphToExtractLowestLeafes(b),
              (std::vector<std::shared_ptr<Node>>{b}));

    std::vector<const Node*> leaves;
    StructureHelper::collectLowestLeafes(*root, leaves);
    EXPECT_EQ(leaves, (std::vector<const Node*>{b.get(), a1.get(), a2.get()}));
}

// Halving -3 gives -1.5 and then -1, where rounding down would give -2. The two limits sum to -1,
// so their middle of -0.5 becomes 0.
TEST(StructureHelper, MiddlePointTruncatesTowardZeroAndClampsAtTheLimits) {
    struct Case {
        IntVec2 a, b, middle;
    };
    const Case cases[] = {
        {{1, 1}, {2, 4}, {1, 2}},
        {{0, 0}, {-3, 5}, {-1, 2}},
        {{-1, -2}, {-2, -2}, {-1, -2}},
        {{kHighestInt, kLowestInt}, {kHighestInt, kLowestInt}, {kHighestInt, kLowestInt}},  // the float of 2^32 halves to 2^31
        {{kHighestInt, kHighestInt}, {kLowestInt, kLowestInt}, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StructureHelper::CalculateMiddlePoint(c.a, c.b), c.middle);
    }
}

TEST(IntVec2, ArithmeticSaturatesInsteadOfOverflowing) {
    EXPECT_EQ(IntVec2(3, -4) + IntVec2(2, 1), IntVec2(5, -3));
    EXPECT_EQ(IntVec2(3, -4) - IntVec2(2, 1), IntVec2(1, -5));
    // Each component clamps on its own: x would pass the upper limit, y the lower one.
    EXPECT_EQ(IntVec2(kHighestInt, kLowestInt) + IntVec2(1, -1), IntVec2(kHighestInt, kLowestInt));
    EXPECT_EQ(IntVec2(kLowestInt, kHighestInt) - IntVec2(1, -1), IntVec2(kLowestInt, kHighestInt));
    // A float holds whole numbers exactly up to 2^24, which is 16777216, so no tolerance is
    // needed.
    EXPECT_EQ(IntVec2(-7, 16777216).toVec2(), Vec2(-7.0f, 16777216.0f));
}

}  // namespace
}  // namespace dungeon
