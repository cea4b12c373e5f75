// The level builder through the real engine: what it builds from a layout drawn from the
// engine's random numbers, checked against the generator run on its own with the same seed
// and the wall rule on plain lists.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dungeon/dugeon_generator.h"
#include "level/dungeon_creator.h"
#include "level/engine_random_source.h"
#include "level/level_components.h"
#include "level/walls/tests/plain_list_walls.h"
#include "platform/render/mesh_holder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/testing/test_engine.h"

namespace level {
namespace {

using engine::ObjectRef;
using engine::Vec3;
using testing::HasSubstr;

// Seeds both the engine's stream and the generator run on its own; the expected layouts match only
// while the two start from the same value.
constexpr std::uint64_t kSeed = 2024;

/// The builder's tuning values as scene file fields; tests replace single entries.
struct BuilderFields {
    // Each value is JSON text pasted into the scene as it stands. Strings therefore carry their
    // own quotes, and a reference can be replaced by a bare null. The numbers are also read back
    // with std::stoi for the expected layout, so they must stay whole numbers.
    std::string dungeonWidth = "60";
    std::string dungeonLength = "40";
    std::string maxIterations = "10";
    std::string material = R"("materials/floor.json")";
    std::string wallVertical = R"("templates/wall_vertical.json")";
    std::string wallHorizontal = R"("templates/wall_horizontal.json")";
};

using Layout = std::vector<std::shared_ptr<dungeon::Node>>;

/// A scene with one builder, off the origin, rotated and scaled, so that a build that used the
/// builder's placement would show.
struct LevelScene {
    engine::TestEngine test;
    ObjectRef dungeon;

    LevelScene() {
        registerLevelComponents(test->components());
        test.writeAsset("materials/floor.json", R"({"color": [0.25, 0.5, 0.75, 1]})");
        // The two templates differ in name, so a copied wall shows which of them it came from.
        test.writeAsset("templates/wall_horizontal.json",
                        R"({"object": {"name": "WallHorizontal"}})");
        test.writeAsset("templates/wall_vertical.json", R"({"object": {"name": "WallVertical"}})");
    }

    /// Loads the scene and runs the first frame, in which the builder starts and builds.
    void build(const BuilderFields& fields) {
        // The values written out here (room minimums 8 and 8, corridor width 2, modifiers 0.1 and
        // 0.9, offset 1) are repeated in independentLayouts; change both together.
        const auto loaded = test.loadSceneText(
            R"({"objects": [{"name": "Dungeon",
            "position": [7, 2, -3], "rotation": [0, 30, 0], "scale": 2,
            "components": [{"type": "DungeonCreator", "fields": {
                "dungeonWidth": )" +
            fields.dungeonWidth + R"(, "dungeonLength": )" + fields.dungeonLength + R"(,
                "roomWidthMin": 8, "roomLengthMin": 8, "maxIterations": )" +
            fields.maxIterations + R"(,
                "corridorWidth": 2, "material": )" +
            fields.material + R"(,
                "roomBottomCornerModifier": 0.1, "roomTopCornerMidifier": 0.9, "roomOffset": 1,
                "wallVertical": )" +
            fields.wallVertical + R"(, "wallHorizontal": )" + fields.wallHorizontal + "}}]}]}");
        ASSERT_TRUE(loaded) << loaded.error();
        dungeon = test->findObject("Dungeon");
        // Seeding sits between loading and the first frame, so that the builder's first draw is
        // also the first number of the seeded stream.
        test->random().reseed(kSeed);
        test.runFrames(1);
    }

    DungeonCreator& creator() { return dungeon->findComponent<DungeonCreator>().get(); }
    // Looked up anew on each call, because a rebuild replaces the container and an earlier
    // reference to it goes dead.
    ObjectRef wallParent() { return dungeon->findChild("WallParent"); }
};

struct LevelBuild : testing::Test, LevelScene {};

/// The layouts the builder must have drawn: the generator on its own, fed from an engine
/// random stream with the same seed, `builds` times in a row.
std::vector<Layout> independentLayouts(const BuilderFields& fields, int builds) {
    // One stream serves all the builds: the second layout starts where the first stopped drawing,
    // as it does in the engine. Seeding inside the loop would give the same layout each time.
    engine::Random random(kSeed);
    EngineRandomSource source(random);
    std::vector<Layout> layouts;
    for (int i = 0; i < builds; ++i) {
        dungeon::DugeonGenerator generator(std::stoi(fields.dungeonWidth),
                                           std::stoi(fields.dungeonLength), source);
        // After the iterations come the room minimums, the bottom and top corner modifiers, the
        // offset and the corridor width, equal to the values in the scene text.
        layouts.push_back(
            generator.CalculateDungeon(std::stoi(fields.maxIterations), 8, 8, 0.1f, 0.9f, 1, 2));
    }
    return layouts;
}

std::vector<std::string> floorNamesOf(const Layout& layout) {
    std::vector<std::string> names;
    for (const auto& node : layout) {
        // The corners are whole numbers, so the decimal part is added as text: corner (3, 4) gives
        // "Mesh(3.0, 4.0)".
        names.push_back("Mesh(" + std::to_string(node->BottomLeftAreaCorner.x) + ".0, " +
                        std::to_string(node->BottomLeftAreaCorner.y) + ".0)");
    }
    return names;
}

/// The names of the builder's children after the wall container, in order.
std::vector<std::string> floorNamesUnder(const ObjectRef& dungeon) {
    std::vector<std::string> names;
    // Child 0 is the wall container. After a refused build there are no children at all, and the
    // loop does not run.
    for (std::size_t i = 1; i < dungeon->childCount(); ++i)
        names.push_back(dungeon->child(i)->name());
    return names;
}

PlainListWalls plainListWallsOf(const Layout& layout) {
    PlainListWalls walls;
    // The rectangles go in by layout order, because the tests compare the resulting walls and
    // doors with the builder's one by one, order included.
    for (const auto& node : layout) {
        walls.recordRectangle({node->BottomLeftAreaCorner.x, node->BottomLeftAreaCorner.y},
                              {node->TopRightAreaCorner.x, node->TopRightAreaCorner.y});
    }
    return walls;
}

// Compares world coordinates, not those relative to the parent. The tolerance leaves room for
// float rounding under a parent that is rotated by 30 degrees and scaled.
void expectAtWorldPosition(const ObjectRef& object, Vec3 expected, const std::string& what) {
    const Vec3 at = object->position();
    EXPECT_NEAR(at.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(at.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(at.z, expected.z, 1e-3f) << what;
}

TEST_F(LevelBuild, BuildsAFloorPerNodeAndTheWallsOfThePlainListRuleAtWorldPositions) {
    const BuilderFields fields;
    build(fields);
    ASSERT_EQ(test.errorCount(), 0u) << test.logText();
    const Layout layout = independentLayouts(fields, 1).front();
    const PlainListWalls expected = plainListWallsOf(layout);
    // A layout of only a few nodes would exercise little of the wall rule, so the seed must yield
    // more than five.
    ASSERT_GT(layout.size(), 5u);
    // Both door lists must hold something, or the door comparisons at the end would pass on empty
    // lists.
    ASSERT_FALSE(expected.horizontalDoors.empty() || expected.verticalDoors.empty())
        << "the layout should have doorways in both directions";

    // The container comes before the floors; floorNamesUnder and the loop below rely on that when
    // they start at child 1.
    ASSERT_EQ(dungeon->child(0), wallParent());
    // The builder stands at (7, 2, -3), so a container placed at zero relative to it would be
    // found there and not at the world origin.
    expectAtWorldPosition(wallParent(), Vec3::zero(), "WallParent");
    EXPECT_EQ(floorNamesUnder(dungeon), floorNamesOf(layout));
    for (std::size_t i = 1; i < dungeon->childCount(); ++i) {
        const ObjectRef floor = dungeon->child(i);
        expectAtWorldPosition(floor, Vec3::zero(), floor->name());
        // An inherited scale would read 2 here, the builder's own.
        EXPECT_NEAR(floor->worldScale().x, 1.0f, 1e-5f) << floor->name();
    }

    const ObjectRef walls = wallParent();
    // Equal counts are needed before the loop, which picks the expected step for each child by its
    // index.
    ASSERT_EQ(walls->childCount(), expected.horizontalWalls.size() + expected.verticalWalls.size());
    for (std::size_t i = 0; i < walls->childCount(); ++i) {
        // Horizontal walls come first and vertical ones after them: with 30 horizontal walls,
        // child 30 is compared with verticalWalls[0].
        const bool horizontal = i < expected.horizontalWalls.size();
        const GridPoint step = horizontal
                                   ? expected.horizontalWalls[i]
                                   : expected.verticalWalls[i - expected.horizontalWalls.size()];
        const ObjectRef wall = walls->child(i);
        const std::string what = "wall " + std::to_string(i);
        EXPECT_EQ(wall->name(), horizontal ? "WallHorizontal" : "WallVertical") << what;
        expectAtWorldPosition(wall, {static_cast<float>(step.x), 0.0f, static_cast<float>(step.z)},
                              what);
        // The builder is turned by 30 degrees about y, so a wall that took over its rotation would
        // fail.
        EXPECT_NEAR(wall->rotation().toEuler().y, 0.0f, 1e-3f) << what;
        EXPECT_NEAR(wall->worldScale().x, 1.0f, 1e-5f) << what;
    }

    // Doorways leave no object in the scene, so they are checked through the builder's own record
    // of steps.
    EXPECT_EQ(creator().wallSteps().horizontalDoors(), expected.horizontalDoors);
    EXPECT_EQ(creator().wallSteps().verticalDoors(), expected.verticalDoors);
}

TEST_F(LevelBuild, AFloorIsAnUpwardQuadWithWorldTextureCoordinatesAndTheMaterial) {
    BuilderFields fields;
    fields.maxIterations = "0";  // one room, no corridor
    build(fields);
    // Without a split the layout has a single node, the first of the first layout.
    const auto room = independentLayouts(fields, 1).front().front();
    const float x0 = static_cast<float>(room->BottomLeftAreaCorner.x);
    const float z0 = static_cast<float>(room->BottomLeftAreaCorner.y);
    const float x1 = static_cast<float>(room->TopRightAreaCorner.x);
    const float z1 = static_cast<float>(room->TopRightAreaCorner.y);
    // A positive extent also keeps the conversion to an unsigned size further down meaningful.
    ASSERT_LT(x0, x1);
    ASSERT_LT(z0, z1);

    ASSERT_EQ(dungeon->childCount(), 2u);
    const ObjectRef floor = dungeon->child(1);
    EXPECT_EQ(floor->componentCount(), 2u) << "a mesh holder and a renderer, no collision";
    const engine::Mesh& mesh = floor->findComponent<engine::MeshHolder>()->mesh();
    // Exact comparison works because the corners are whole numbers, which a float holds exactly at
    // this size.
    EXPECT_EQ(mesh.vertices(),
              (std::vector<Vec3>{{x0, 0, z1}, {x1, 0, z1}, {x0, 0, z0}, {x1, 0, z0}}));
    EXPECT_EQ(mesh.textureCoordinates(),
              (std::vector<engine::Vec2>{{x0, z1}, {x1, z1}, {x0, z0}, {x1, z0}}));
    EXPECT_EQ(mesh.triangles(), (std::vector<std::int32_t>{0, 1, 2, 2, 1, 3}));
    EXPECT_EQ(floor->findComponent<engine::MeshRenderer>()->material().color,
              (engine::Color{0.25f, 0.5f, 0.75f, 1.0f}));

    // One room alone has no doorway: its whole outline is walled.
    const auto width = static_cast<std::size_t>(x1 - x0);
    const auto length = static_cast<std::size_t>(z1 - z0);
    // Each unit step of the outline gets one wall: a room of 10 by 6 has 2 x 10 + 2 x 6 = 32.
    EXPECT_EQ(wallParent()->childCount(), 2 * width + 2 * length);
}

TEST_F(LevelBuild, BuildingAgainLeavesOnlyTheNewLevel) {
    const BuilderFields fields;
    build(fields);
    // The references are gathered before the rebuild, since afterwards the builder lists only its
    // new children. The walls hang one level deeper and are added separately.
    std::vector<ObjectRef> firstBuild = dungeon->children();
    for (const ObjectRef& wall : wallParent()->children())
        firstBuild.push_back(wall);

    // Called by its registered name, which also checks that the operation is reachable that way.
    ASSERT_TRUE(test->callOperation(creator(), "CreateDungeon"));
    for (const ObjectRef& old : firstBuild)
        EXPECT_FALSE(old.alive()) << "left over from the first build";
    // The second build continues the engine's random stream, so it is a new layout.
    const auto layouts = independentLayouts(fields, 2);
    // If both layouts had the same names, the next check could not tell the new level from the old
    // one.
    ASSERT_NE(floorNamesOf(layouts[0]), floorNamesOf(layouts[1]));
    EXPECT_EQ(floorNamesUnder(dungeon), floorNamesOf(layouts[1]));
    const PlainListWalls expected = plainListWallsOf(layouts[1]);
    EXPECT_EQ(wallParent()->childCount(),
              expected.horizontalWalls.size() + expected.verticalWalls.size());
    // The 2 stands for the builder and its wall container. Counting the whole scene also finds
    // leftovers that are no longer under the builder.
    EXPECT_EQ(test->activeScene().objectCount(),
              2 + layouts[1].size() + wallParent()->childCount());
}

TEST(LevelBuildFailure, AMissingAssetStopsTheBuildThereWithOneErrorAndKeepsWhatWasMade) {
    const BuilderFields defaults;
    // The counts of a complete build serve as the upper mark; each case states how much of it is
    // made before the error.
    const std::size_t floors = independentLayouts(defaults, 1).front().size();
    const PlainListWalls walls = plainListWallsOf(independentLayouts(defaults, 1).front());
    struct Case {
        std::string name;
        BuilderFields fields;
        std::string error;
        std::size_t floorsMade;
        std::size_t wallsMade;
    };
    std::vector<Case> cases(3);
    // All floors and all horizontal walls precede the first vertical wall, where this build stops.
    cases[0] = {"no vertical template", defaults, "no template is assigned", floors,
                walls.horizontalWalls.size()};
    cases[0].fields.wallVertical = "null";
    // The first wall to be made is a horizontal one, so no wall exists although the vertical
    // template is assigned.
    cases[1] = {"no horizontal template", defaults, "no template is assigned", floors, 0};
    cases[1].fields.wallHorizontal = "null";
    // The first floor object is made before its missing material is noticed, so that one floor
    // stays, and no walls follow.
    cases[2] = {"no material", defaults, "no material is assigned", 1, 0};
    cases[2].fields.material = "null";

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case keeps the error counts and objects of one case out of the
        // next.
        LevelScene fixture;
        fixture.build(c.fields);
        // Further frames would raise the error count if the failed build were tried again.
        fixture.test.runFrames(3);
        // With one error in total, the two filtered counts of 1 must mean that same error: it
        // names the object and component as well as the reason.
        EXPECT_EQ(fixture.test.errorCount(), 1u) << fixture.test.logText();
        EXPECT_EQ(fixture.test.errorCount("\"Dungeon\" DungeonCreator"), 1u)
            << fixture.test.logText();
        EXPECT_EQ(fixture.test.errorCount(c.error), 1u) << fixture.test.logText();
        // The 1 added is the wall container, which is there even when the first floor fails.
        EXPECT_EQ(fixture.dungeon->childCount(), 1 + c.floorsMade);
        EXPECT_EQ(fixture.wallParent()->childCount(), c.wallsMade);
    }
}

TEST(LevelScene, LayoutFieldsOutsideTheDungeonToolsRangesAreRefusedAtLoad) {
    const struct {
        const char* field;
        const char* value;
        const char* expected;
    } cases[] = {
        {"dungeonWidth", "0", "expected a whole number from 1 to 100000, found the whole number 0"},
        {"dungeonLength", "-40", "expected a whole number from 1 to 100000"},
        {"dungeonWidth", "3000000", "expected a whole number from 1 to 100000"},
        {"roomWidthMin", "0", "expected a whole number from 1 to 100000"},
        {"maxIterations", "-1", "expected a whole number from 0 to 2147483647"},
        {"corridorWidth", "101", "expected a whole number from 1 to 100"},
        {"roomBottomCornerModifier", "-0.1", "expected a number from 0 to 0.3"},
        {"roomBottomCornerModifier", "0.5",
         "expected a number from 0 to 0.3, found the number 0.5"},
        {"roomTopCornerMidifier", "1.5", "expected a number from 0.7 to 1"},
        {"roomOffset", "3", "expected a whole number from 0 to 2"},
    };
    engine::TestEngine test;
    registerLevelComponents(test->components());
    for (const auto& c : cases) {
        // The literal ends with the opening quote of the field name, and the text after `c.field`
        // closes it. Each scene sets a single field, so the refusal can only concern that one.
        const auto loaded = test.loadSceneText(
            std::string(R"({"objects": [{"name": "Dungeon", "components": [{"type": )"
                        R"("DungeonCreator", "fields": {")") +
            c.field + "\": " + c.value + "}}]}]}");
        ASSERT_FALSE(loaded) << c.field << " " << c.value;
        // A substring search lets a row give just the start of the message; the field's path
        // before it ties the range to the right field.
        EXPECT_NE(loaded.error().find(std::string("/fields/") + c.field + ": " + c.expected),
                  std::string::npos)
            << loaded.error();
    }
}

TEST_F(LevelBuild, ALayoutTooLargeToBuildIsRefusedBeforeAnythingIsMade) {
    build(BuilderFields{});
    // A finished first level is needed here, or the empty builder at the end would not show that
    // anything was cleared.
    ASSERT_GT(dungeon->childCount(), 1u);
    // No split, and corner modifiers that make the one room fill the whole dungeon: its
    // edges run 2 x (250001 + 250000) steps, two steps beyond the limit.
    creator().dungeonWidth = 250'001;
    creator().dungeonLength = 250'000;
    creator().maxIterations = 0;
    creator().roomBottomCornerModifier = 0.0f;
    creator().roomTopCornerMidifier = 1.0f;
    creator().roomOffset = 0;

    EXPECT_FALSE(test->callOperation(creator(), "CreateDungeon"));
    EXPECT_EQ(test.errorCount("the layout has 1000002 wall steps; at most 1000000 are built"), 1u)
        << test.logText();
    EXPECT_EQ(dungeon->childCount(), 0u) << "the old level is cleared, no new one begun";
    // No steps of the refused layout were recorded, and those of the first level are gone too.
    EXPECT_EQ(creator().wallSteps().recordedSteps(), 0);
}

}  // namespace
}  // namespace level
