/*
 * Exercises whole layouts, in which partition, room placement and corridors run through one
 * DugeonGenerator call. A layout lists its rooms first and then its corridors, one fewer than the
 * rooms, and the helpers rely on this to tell them apart. One test repeats the steps separately
 * from an equal seed and compares the results; others check geometry over many seeds and the node
 * count under extreme parameters. The ownership tests drop handles in a chosen order and then look
 * through weak references at what is still alive.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "dungeon/binary_space_partitioner.h"
#include "dungeon/corridor_node.h"
#include "dungeon/dugeon_generator.h"
#include "dungeon/room_generator.h"
#include "dungeon/standard_random_source.h"
#include "dungeon/structure_helper.h"
#include "dungeon/tests/layout_fixtures.h"
#include "dungeon/tests/reference_corridors.h"

namespace dungeon {
namespace {

using testing::Rect;
using testing::rectOf;

/// The seven layout parameters of one call.
struct Parameters {
    // The cases name only the fields they change, and designated initialisers have to follow this
    // declaration order.
    std::int32_t maxIterations = 30;
    std::int32_t roomWidthMin = 10;
    std::int32_t roomLengthMin = 10;
    float bottomModifier = 0.3f;
    float topModifier = 0.7f;
    std::int32_t roomOffset = 2;
    std::int32_t corridorWidth = 3;
};

// The generator is a temporary that is gone once this returns, so a test using this helper reads a
// layout that has already outlived its generator.
std::vector<std::shared_ptr<Node>> generate(std::int32_t width, std::int32_t length,
                                            const Parameters& p, RandomSource& random) {
    return DugeonGenerator(width, length, random)
        .CalculateDungeon(p.maxIterations, p.roomWidthMin, p.roomLengthMin, p.bottomModifier,
                          p.topModifier, p.roomOffset, p.corridorWidth);
}

std::size_t roomCountOf(const std::vector<std::shared_ptr<Node>>& layout) {
    // With n rooms and n - 1 corridors the size is 2n - 1, so adding one and halving gives n: a
    // layout of 7 has 4 rooms and 3 corridors.
    return (layout.size() + 1) / 2;
}

const CorridorNode& corridorAt(const std::vector<std::shared_ptr<Node>>& layout, std::size_t i) {
    // The index counts from the start of the layout, rooms included. An index that lands on a room
    // makes the cast throw std::bad_cast.
    return dynamic_cast<const CorridorNode&>(*layout[i]);
}

TEST(DugeonGenerator, WithoutBudgetOneRoomFillsTheDungeonShrunkByTheOffset) {
    StandardRandomSource random(1);
    const auto layout = generate(100, 60, {.maxIterations = 0}, random);
    ASSERT_EQ(layout.size(), 1u);
    const Rect room = rectOf(*layout[0]);
    // An offset of 2 on both sides leaves 2 to 98 along x and 2 to 58 along y.
    EXPECT_GE(room.bottomLeft.x, 2);
    EXPECT_GE(room.bottomLeft.y, 2);
    EXPECT_LE(room.topRight.x, 98);
    EXPECT_LE(room.topRight.y, 58);
    // Without a split the root is the only leaf, so the room is the root itself and has no parent.
    EXPECT_TRUE(layout[0]->Parent.expired());
}

TEST(DugeonGenerator, OneSplitGivesTwoRoomsBottomOrLeftFirstAndOneCorridor) {
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        StandardRandomSource random(seed);
        const auto layout = generate(100, 100, {.maxIterations = 1}, random);
        ASSERT_EQ(layout.size(), 3u);
        const Rect first = rectOf(*layout[0]);
        const Rect second = rectOf(*layout[1]);
        // Both axes can hold two minimums, so the seed decides which one is cut. The rooms must be
        // apart along that axis, and either condition may be the one that holds.
        EXPECT_TRUE(first.topRight.x <= second.bottomLeft.x ||
                    first.topRight.y <= second.bottomLeft.y);
        EXPECT_EQ(corridorAt(layout, 2).firstStructure(), layout[0]);
        EXPECT_EQ(corridorAt(layout, 2).secondStructure(), layout[1]);
    }
}

TEST(DugeonGenerator, MatchesThePartitionRoomsAndPlainCorridorPlacementDrawForDraw) {
    struct Case {
        std::int32_t width, length;
        Parameters parameters;
    };
    const Case cases[] = {
        {100, 100, {}},
        {400, 250, {.maxIterations = 1000}},
        {300,
         300,
         {.maxIterations = 500,
          .roomWidthMin = 6,
          .roomLengthMin = 14,
          .bottomModifier = 0.1f,
          .topModifier = 0.9f,
          .roomOffset = 1,
          .corridorWidth = 2}},
        {200,
         200,
         {.maxIterations = 200,
          .roomWidthMin = 8,
          .roomLengthMin = 8,
          .bottomModifier = 0.45f,
          .topModifier = 0.55f,
          .roomOffset = 3,
          .corridorWidth = 4}},
    };
    for (const Case& c : cases) {
        for (std::uint64_t seed = 0; seed < 30; ++seed) {
            const Parameters& p = c.parameters;
            // This source and the one given to the generator below start from the same seed but
            // advance separately. A draw that is added, dropped or moved on one side shifts what
            // follows it, so the rectangles stop matching.
            StandardRandomSource expectedDraws(seed);
            BinarySpacePartitioner partitioner(c.width, c.length, expectedDraws);
            const auto allNodes = partitioner.PrepareNodesCollection(
                p.maxIterations, p.roomWidthMin, p.roomLengthMin);
            const auto spaces =
                StructureHelper::TraverseGraphToExtractLowestLeafes(partitioner.RootNode());
            // The rectangles are copied now because room placement overwrites these same nodes;
            // afterwards the original spaces can no longer be read from them.
            std::vector<Rect> spaceRects;
            for (const auto& s : spaces) {
                spaceRects.push_back(rectOf(*s));
            }
            // The constructor takes the length minimum before the width minimum, the reverse of
            // PrepareNodesCollection. Both are plain integers, so the compiler would accept a swap
            // silently.
            const auto rooms =
                RoomGenerator(p.maxIterations, p.roomLengthMin, p.roomWidthMin, expectedDraws)
                    .GenerateRoomsInGivenSpaces(spaces, p.bottomModifier, p.topModifier,
                                                p.roomOffset);
            // The leaves in allNodes are the nodes that were just turned into rooms, so the
            // corridors have to be computed after the room placement.
            const auto corridors =
                testing::reference::corridorsOf(allNodes, p.corridorWidth, expectedDraws);

            StandardRandomSource random(seed);
            const auto layout = generate(c.width, c.length, p, random);
            ASSERT_EQ(layout.size(), rooms.size() + corridors.size());
            // A tree whose splits each make two parts has one split fewer than it has leaves, and
            // a split yields one corridor.
            ASSERT_EQ(corridors.size() + 1, rooms.size());
            for (std::size_t i = 0; i < rooms.size(); ++i) {
                const Rect room = rectOf(*layout[i]);
                ASSERT_EQ(room, rectOf(*rooms[i])) << "seed " << seed << " room " << i;
                // For sane parameters each room lies inside its space, offset from its border.
                const Rect& s = spaceRects[i];
                EXPECT_GE(room.bottomLeft.x, s.bottomLeft.x + p.roomOffset);
                EXPECT_GE(room.bottomLeft.y, s.bottomLeft.y + p.roomOffset);
                EXPECT_LE(room.topRight.x, s.topRight.x - p.roomOffset);
                EXPECT_LE(room.topRight.y, s.topRight.y - p.roomOffset);
                // The corners stay in order because bottomModifier is below topModifier in these
                // cases. For a side from 0 to 100 with offset 2 and modifiers 0.3 and 0.7, the
                // splits lie near 31 and 69, so the lower corner is drawn below the first and the
                // upper one from the second onward.
                EXPECT_LE(room.bottomLeft.x, room.topRight.x);
                EXPECT_LE(room.bottomLeft.y, room.topRight.y);
                EXPECT_TRUE(layout[i]->ChildrenNodeList().empty());
            }
            for (std::size_t i = 0; i < corridors.size(); ++i) {
                const CorridorNode& corridor = corridorAt(layout, rooms.size() + i);
                ASSERT_EQ((testing::reference::Corridor{rectOf(corridor), corridor.placement()}),
                          corridors[i])
                    << "seed " << seed << " corridor " << i;
            }
            // One more draw from both sources must agree. This catches a surplus or lacking draw
            // at the very end, which would leave the rectangles compared above unchanged.
            EXPECT_EQ(random.range(0, 1 << 30), expectedDraws.range(0, 1 << 30)) << "draw count";
        }
    }
}

/// Whether the corridor starts on the outer edge of one of the rooms: a horizontal one on a
/// right edge, touching it; a vertical one on the line of a top edge. The x search can shift a
/// vertical corridor past the room's side when the two rooms' left edges coincide.
bool startsOnARoomEdge(const CorridorNode& corridor, const std::vector<const Node*>& rooms) {
    const Rect c = rectOf(corridor);
    for (const Node* room : rooms) {
        const Rect r = rectOf(*room);
        // The y ranges are compared with both ends included, so sharing a single value counts as
        // touching.
        const bool fromRightEdge = c.bottomLeft.x == r.topRight.x &&
                                   c.bottomLeft.y <= r.topRight.y && c.topRight.y >= r.bottomLeft.y;
        const bool fromTopEdge = c.bottomLeft.y == r.topRight.y;
        if (fromRightEdge || fromTopEdge) {
            return true;
        }
    }
    return false;
}

TEST(DugeonGenerator, LayoutPropertiesHoldOverManySeeds) {
    constexpr std::int32_t kSize = 100;
    for (std::uint64_t seed = 0; seed < 500; ++seed) {
        StandardRandomSource random(seed);
        const auto layout = generate(kSize, kSize, {}, random);
        const std::size_t roomCount = roomCountOf(layout);
        ASSERT_EQ(layout.size(), 2 * roomCount - 1);
        for (std::size_t i = 0; i < layout.size(); ++i) {
            // The cast succeeds only for a RoomNode, so this pins the order as well as the types:
            // rooms fill the first roomCount places and none follows later.
            EXPECT_EQ(dynamic_cast<const RoomNode*>(layout[i].get()) != nullptr, i < roomCount);
        }
        for (std::size_t i = roomCount; i < layout.size(); ++i) {
            const CorridorNode& corridor = corridorAt(layout, i);
            const Rect c = rectOf(corridor);
            // No corridor, fallback or not, reaches outside the dungeon.
            EXPECT_GE(c.bottomLeft.x, 0);
            EXPECT_GE(c.bottomLeft.y, 0);
            EXPECT_LE(c.topRight.x, kSize);
            EXPECT_LE(c.topRight.y, kSize);
            // An empty corridor is a single point with no edge to start from, so only its corners
            // are checked and the search for a room edge is skipped.
            if (corridor.placement() == CorridorPlacement::Empty) {
                EXPECT_EQ(c.bottomLeft, c.topRight);
                continue;
            }
            std::vector<const Node*> rooms;
            // The joined structures may be inner nodes, so the rooms are the leaves below them.
            // The helper appends, which lets the second call extend the list from the first.
            StructureHelper::collectLowestLeafes(*corridor.firstStructure(), rooms);
            StructureHelper::collectLowestLeafes(*corridor.secondStructure(), rooms);
            EXPECT_TRUE(startsOnARoomEdge(corridor, rooms)) << "seed " << seed << " corridor " << i;
        }
    }
}

TEST(DugeonGenerator, EveryLayoutOwnsItsNodesAndLaterCallsLeaveItAlone) {
    StandardRandomSource random(9);
    DugeonGenerator generator(100, 100, random);
    auto first = generator.CalculateDungeon(30, 10, 10, 0.3f, 0.7f, 2, 3);
    std::vector<Rect> before;
    // The rectangles are copied by value before the second call, so a later write into the first
    // layout's nodes would show up as a difference.
    for (const auto& node : first) {
        before.push_back(rectOf(*node));
    }
    const auto second = generator.CalculateDungeon(30, 10, 10, 0.3f, 0.7f, 2, 3);
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(rectOf(*first[i]), before[i]);
        // The two layouts may differ in size, so the index is clamped to the last entry of the
        // second. If that one has 5 entries, entry 6 of the first is compared with entry 4.
        EXPECT_NE(first[i], second[std::min(i, second.size() - 1)]);
    }
    // One entry alone keeps the whole tree readable.
    const std::shared_ptr<Node> room = first[0];
    const std::shared_ptr<Node> corridor = first.back();
    first.clear();
    // Parent is a weak reference, so it resolves only while something still owns the tree. The
    // vector has been cleared, which leaves that to the handles copied above.
    ASSERT_FALSE(room->Parent.expired());
    const std::shared_ptr<Node> parent = room->Parent.lock();
    ASSERT_EQ(parent->ChildrenNodeList().size(), 2u);
    EXPECT_NE(dynamic_cast<const CorridorNode&>(*corridor).firstStructure(), nullptr);
}

TEST(DugeonGenerator, LayoutsOutliveTheirGeneratorAndLaterOnesReuseTheirMemoryCleanly) {
    // A layout's nodes share blocks of memory that go back to the generator once the layout
    // is let go of. One generator lets its first layout go before the second, the other holds
    // it: the second layouts must read the same, and what is held must stay sound after the
    // generator is gone.
    const auto rectsOf = [](const std::vector<std::shared_ptr<Node>>& layout) {
        std::vector<Rect> rects;
        for (const auto& node : layout)
            rects.push_back(rectOf(*node));
        return rects;
    };
    // The budget never runs out here; the partition ends when no remaining space holds two
    // minimums of 10.
    constexpr std::int32_t kUnlimited = std::numeric_limits<std::int32_t>::max();
    // Both sources share a seed and both generators make two layouts with the same parameters, so
    // the second layouts start from the same point in the sequence and can be compared.
    StandardRandomSource reusingRandom(4);
    StandardRandomSource holdingRandom(4);
    auto reusing = std::make_unique<DugeonGenerator>(300, 300, reusingRandom);
    DugeonGenerator holding(300, 300, holdingRandom);
    // The generator itself lets go of its last partition when it starts the next.
    reusing->CalculateDungeon(kUnlimited, 10, 10, 0.3f, 0.7f, 2, 3);
    // Keeping this result alive to the end of the test is what prevents its memory from being
    // reused, unlike the discarded result above.
    const auto held = holding.CalculateDungeon(kUnlimited, 10, 10, 0.3f, 0.7f, 2, 3);
    auto second = reusing->CalculateDungeon(kUnlimited, 10, 10, 0.3f, 0.7f, 2, 3);
    EXPECT_EQ(rectsOf(second),
              rectsOf(holding.CalculateDungeon(kUnlimited, 10, 10, 0.3f, 0.7f, 2, 3)));
    const std::shared_ptr<Node> room = second[0];
    const std::weak_ptr<Node> parent = room->Parent;
    const std::vector<Rect> before = rectsOf(second);
    reusing.reset();
    EXPECT_EQ(rectsOf(second), before);
    // The generator is already gone, so after this the copied room handle is the last owner. The
    // weak parent can resolve only if that handle holds more than its own node.
    second.clear();
    ASSERT_FALSE(parent.expired());
    EXPECT_EQ(parent.lock()->ChildrenNodeList().size(), 2u);
}

TEST(DugeonGenerator, ANodeReadFromTheTreeHoldsTheLayoutAndOutsideChildrenAreOwned) {
    StandardRandomSource random(3);
    auto generator = std::make_unique<DugeonGenerator>(200, 200, random);
    auto layout = generator->CalculateDungeon(40, 10, 10, 0.3f, 0.7f, 2, 3);
    std::shared_ptr<Node> parent = layout[0]->Parent.lock();
    ASSERT_NE(parent, nullptr);
    std::shared_ptr<Node> root = parent;
    // Climbs towards the root. The root has no parent to lock, so the null handle ends the loop.
    while (std::shared_ptr<Node> above = root->Parent.lock()) {
        root = std::move(above);
    }
    // A node made outside the layout and added to it lives as long as the layout does.
    auto added = RoomNode::Create({1, 1}, {2, 2}, nullptr, 9);
    const std::weak_ptr<Node> outsider = added;
    // Moving the handle in leaves the tree as the node's only owner, so the weak reference kept
    // above tells whether the tree still holds it.
    parent->AddChild(std::move(added));
    EXPECT_EQ(parent->ChildrenNodeList()[parent->ChildrenNodeList().size() - 1].get(),
              outsider.lock().get());

    // The root's first child, read from its list, keeps everything readable on its own.
    const std::weak_ptr<Node> someRoom = layout[0];
    // A raw address is kept for the later comparison, since another shared handle would itself
    // keep the tree alive and make the check meaningless.
    const Node* const rootAddress = root.get();
    const std::shared_ptr<Node> child = root->ChildrenNodeList()[0];
    // From here the other owners are released one after another, until child is the only strong
    // handle left on the layout.
    layout.clear();
    parent.reset();
    root.reset();
    generator.reset();  // and with it the last partition it held
    ASSERT_FALSE(someRoom.expired());
    EXPECT_EQ(child->Parent.lock().get(), rootAddress);
    // The added node has storage of its own, so it survives only because the tree that child keeps
    // alive still owns it.
    EXPECT_FALSE(outsider.expired());
}

TEST(DugeonGenerator, ALayoutNodeKeepsItsChildrenInOrderAcrossRemovalsAndOutsideChildren) {
    StandardRandomSource random(3);
    DugeonGenerator generator(200, 200, random);
    const auto layout = generator.CalculateDungeon(40, 10, 10, 0.3f, 0.7f, 2, 3);
    const std::shared_ptr<Node> parent = layout[0]->Parent.lock();
    ASSERT_NE(parent, nullptr);
    ASSERT_EQ(parent->ChildrenNodeList().size(), 2u);
    const std::shared_ptr<Node> first = parent->ChildrenNodeList()[0];
    const std::shared_ptr<Node> second = parent->ChildrenNodeList()[1];

    // The child is removed by address, while the handle first keeps it usable so that it can be
    // added again below.
    parent->RemoveChild(first.get());
    ASSERT_EQ(parent->ChildrenNodeList().size(), 1u);
    EXPECT_EQ(parent->ChildrenNodeList()[0], second);

    // Children of the layout and outside ones keep the order they were added in.
    const auto outsider = RoomNode::Create({1, 1}, {2, 2}, nullptr, 9);
    parent->AddChild(outsider);
    // A child that is added back goes to the end of the list and does not regain its former first
    // place.
    parent->AddChild(first);
    ASSERT_EQ(parent->ChildrenNodeList().size(), 3u);
    EXPECT_EQ(parent->ChildrenNodeList()[0], second);
    EXPECT_EQ(parent->ChildrenNodeList()[1], outsider);
    EXPECT_EQ(parent->ChildrenNodeList()[2], first);
    // This removes the outside node from between two layout nodes, and the remaining two must
    // close up in unchanged order.
    parent->RemoveChild(outsider.get());
    ASSERT_EQ(parent->ChildrenNodeList().size(), 2u);
    EXPECT_EQ(parent->ChildrenNodeList()[0], second);
    EXPECT_EQ(parent->ChildrenNodeList()[1], first);
}

TEST(DugeonGenerator, ExtremeParametersStayDefinedAndBounded) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        std::int32_t width, length;
        Parameters p;
    };
    // These cases reach the edges of the arithmetic: negative and huge sides, minimums whose
    // double overflows 32 bits, and modifiers that are not finite. With offset 60 on a side of 100
    // the free span turns inside out, from 60 down to 40, so draws get their bounds in reverse.
    const Case cases[] = {
        {0, 0, {}},
        {-100, -40, {}},
        {kMax, kMax, {.maxIterations = 300}},
        {kMin, kMax, {.maxIterations = 300, .roomWidthMin = 1, .roomLengthMin = 1}},
        {100, 100, {.maxIterations = kMax, .roomWidthMin = kMax, .roomLengthMin = kMax}},
        {100, 100, {.maxIterations = 300, .roomWidthMin = 0, .roomLengthMin = 0}},
        {100, 100, {.maxIterations = 300, .roomWidthMin = kMin, .roomLengthMin = kMin}},
        {100, 100, {.maxIterations = kMin}},
        {100, 100, {.bottomModifier = 0.9f, .topModifier = 0.1f, .roomOffset = 60}},
        {100, 100, {.bottomModifier = kNaN, .topModifier = kInf, .roomOffset = kMin}},
        {100, 100, {.bottomModifier = -kInf, .topModifier = kNaN, .roomOffset = kMax}},
        {100, 100, {.corridorWidth = kMax}},
        {100, 100, {.corridorWidth = kMin}},
        {kMax,
         kMax,
         {.maxIterations = 300,
          .roomWidthMin = 1,
          .roomLengthMin = 1,
          .roomOffset = kMin,
          .corridorWidth = kMax}},
    };
    for (const Case& c : cases) {
        StandardRandomSource random(17);
        const auto layout = generate(c.width, c.length, c.p, random);
        // Coordinates have no meaningful expected value here, so only the structure is checked: n
        // rooms and n - 1 corridors always add up to an odd number.
        ASSERT_EQ(layout.size() % 2, 1u);
        // A split adds one room and one corridor, so 300 iterations give at most 1 + 2 x 300 = 601
        // entries. The case with the largest budget cannot split at all, because its minimums
        // exceed the dungeon.
        EXPECT_LE(layout.size(), 2u * 301u);  // at most one split per space looked at
    }
}

TEST(DugeonGenerator, TheDefaultSourceGivesADifferentLayoutOnEveryCall) {
    // With no source given, the generator draws from the shared default one. That source carries
    // on from where the first call left it, so the second call sees different draws.
    DugeonGenerator generator(100, 100);
    const auto first = generator.CalculateDungeon(30, 10, 10, 0.3f, 0.7f, 2, 3);
    const auto second = generator.CalculateDungeon(30, 10, 10, 0.3f, 0.7f, 2, 3);
    std::vector<Rect> a;
    std::vector<Rect> b;
    for (const auto& n : first) {
        a.push_back(rectOf(*n));
    }
    for (const auto& n : second) {
        b.push_back(rectOf(*n));
    }
    EXPECT_NE(a, b);
}

}  // namespace
}  // namespace dungeon
