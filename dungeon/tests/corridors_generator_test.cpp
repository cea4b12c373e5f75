/*
 * Checks which structures get joined by a corridor, in which order, and where the corridor lies.
 * The generator tests build small trees by hand and compare the pair behind each corridor by node
 * identity. The CorridorNode test skips the generator and places a corridor directly between two
 * lone rectangles, so its corners depend on their relative position alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "dungeon/corridor_node.h"
#include "dungeon/corridors_generator.h"
#include "dungeon/tests/layout_fixtures.h"
#include "dungeon/tests/scripted_random_source.h"

namespace dungeon {
namespace {

using testing::Rect;
using testing::rectOf;
using testing::ScriptedRandomSource;
using testing::space;

/// A root split into A and B, each split again: A1 and A2 below and above, B1 and B2 likewise.
struct TwoLevelTree {
    // Members are initialised in declaration order, so a parent has to be declared before the
    // spaces built under it.
    std::shared_ptr<RoomNode> root = space({{0, 0}, {100, 100}});
    std::shared_ptr<RoomNode> a = space({{0, 0}, {50, 100}}, root);
    std::shared_ptr<RoomNode> b = space({{50, 0}, {100, 100}}, root);
    std::shared_ptr<RoomNode> a1 = space({{0, 0}, {50, 50}}, a);
    std::shared_ptr<RoomNode> a2 = space({{0, 50}, {50, 100}}, a);
    std::shared_ptr<RoomNode> b1 = space({{50, 0}, {100, 50}}, b);
    std::shared_ptr<RoomNode> b2 = space({{50, 50}, {100, 100}}, b);
};

using Pair = std::pair<std::shared_ptr<Node>, std::shared_ptr<Node>>;

std::vector<Pair> pairsOf(const std::vector<std::shared_ptr<Node>>& corridors) {
    std::vector<Pair> pairs;
    for (const auto& node : corridors) {
        // Casting to a reference throws std::bad_cast if the node is not a corridor, so a wrong
        // node type cannot slip into the comparison.
        const auto& corridor = dynamic_cast<const CorridorNode&>(*node);
        pairs.emplace_back(corridor.firstStructure(), corridor.secondStructure());
    }
    return pairs;
}

TEST(CorridorsGenerator, JoinsEverySplitDeepestFirstInListOrder) {
    const TwoLevelTree t;
    ScriptedRandomSource random;
    CorridorsGenerator generator(random);
    // A lone space has no children to join, hence no corridor.
    EXPECT_TRUE(generator.CreateCorridor({space({{0, 0}, {100, 100}})}, 3).empty());

    const auto corridors = generator.CreateCorridor({t.root, t.a, t.b, t.a1, t.a2, t.b1, t.b2}, 3);
    EXPECT_EQ(pairsOf(corridors), (std::vector<Pair>{{t.a1, t.a2}, {t.b1, t.b2}, {t.a, t.b}}));
    // Equal depths keep the order of the list they came in.
    EXPECT_EQ(pairsOf(generator.CreateCorridor({t.root, t.b, t.a, t.b1, t.b2, t.a1, t.a2}, 3)),
              (std::vector<Pair>{{t.b1, t.b2}, {t.a1, t.a2}, {t.a, t.b}}));
    // Whole spaces stand side by side (vertical split) or stacked (horizontal split).
    EXPECT_EQ(rectOf(*corridors[2]), (Rect{{50, 23}, {50, 26}}));
    // These two spaces touch at y = 50, so the corridor has no extent along y and only its width
    // of 3 remains, from x = 23 to 26.
    EXPECT_EQ(rectOf(*corridors[0]), (Rect{{23, 50}, {26, 50}}));
}

TEST(CorridorsGenerator, SkipsANodeWithASingleChild) {
    const auto root = space({{0, 0}, {10, 10}});
    const auto only = space({{0, 0}, {10, 10}}, root);
    CorridorsGenerator generator;
    EXPECT_TRUE(generator.CreateCorridor({root, only}, 3).empty());
}

TEST(CorridorNode, ClassifiesThePairByTheAngleBetweenCentres) {
    struct Case {
        const char* what;
        Rect first, second, corridor;
    };
    // The direction comes from the line between the centres. Centres (5, 5) and (15, 14) rise 9
    // over 10, about 42 degrees, and count as right; (5, 5) and (15, 16) rise 11 over 10, about 48
    // degrees, and count as up. Swapping a pair changes the direction but not the corridor, as the
    // first two cases show. In the last case the second room lies inside the first, so the
    // corridor runs from x = 10 back to x = 2 and its corners are reversed along x.
    const Case cases[] = {
        {"right", {{0, 0}, {10, 10}}, {{20, 0}, {30, 10}}, {{10, 3}, {20, 6}}},
        {"left: the second is the left one",
         {{20, 0}, {30, 10}},
         {{0, 0}, {10, 10}},
         {{10, 3}, {20, 6}}},
        {"up", {{0, 0}, {10, 10}}, {{0, 20}, {10, 30}}, {{3, 10}, {6, 20}}},
        {"down: the second is the bottom one",
         {{0, 20}, {10, 30}},
         {{0, 0}, {10, 10}},
         {{3, 10}, {6, 20}}},
        {"about 42 degrees is right", {{0, 0}, {10, 10}}, {{10, 9}, {20, 19}}, {{10, 8}, {10, 11}}},
        {"about 48 degrees is up", {{0, 0}, {10, 10}}, {{10, 11}, {20, 21}}, {{8, 10}, {11, 11}}},
        {"45 degrees is right", {{0, 0}, {10, 10}}, {{10, 10}, {20, 20}}, {{10, 8}, {10, 11}}},
        {"-45 degrees is right", {{0, 10}, {10, 20}}, {{10, 0}, {20, 10}}, {{10, 8}, {10, 11}}},
        {"135 degrees is left", {{10, 0}, {20, 10}}, {{0, 10}, {10, 20}}, {{10, 8}, {10, 11}}},
        {"equal centres are right", {{0, 0}, {10, 10}}, {{2, 2}, {8, 8}}, {{10, 3}, {2, 6}}},
    };
    for (const Case& c : cases) {
        ScriptedRandomSource random;
        const CorridorNode corridor(space(c.first), space(c.second), 3, random);
        EXPECT_EQ(rectOf(corridor), c.corridor) << c.what;
        EXPECT_EQ(corridor.placement(), CorridorPlacement::Facing) << c.what;
        EXPECT_TRUE(random.draws.empty()) << c.what;  // one room on each side: nothing to draw
    }
}

}  // namespace
}  // namespace dungeon
