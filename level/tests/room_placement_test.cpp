// Placing objects in the rooms of a generated level, checked against the layout the generator
// draws on its own from the same seed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dungeon/dugeon_generator.h"
#include "level/engine_random_source.h"
#include "level/level_components.h"
#include "platform/testing/test_engine.h"

namespace level {
namespace {

using engine::Vec3;

// Both the engine's random source and the stand-alone generator start from this seed; the expected
// rooms match the built ones only while the two agree.
constexpr std::uint64_t kPlacementSeed = 77;

/// A builder of a 60 x 40 level and, after or before it, placements of four markers in
/// rooms 0, 1, one past the last (wraps to 0) and -1 (the last room), 1 above the floor.
struct PlacementScene {
    engine::TestEngine test;

    // Returns void because ASSERT_TRUE needs that; a failed assertion leaves this function only,
    // not the calling test.
    void load(bool placementsFirst) {
        registerLevelComponents(test->components());
        test.writeAsset("materials/floor.json", R"({"color": [1, 1, 1, 1]})");
        test.writeAsset("templates/wall.json", R"({"object": {"name": "Wall"}})");
        // These fields and the arguments in expectedRooms describe the same level and must change
        // together, or the expected centres belong to another layout.
        const std::string dungeon = R"({"name": "Dungeon", "components": [{"type":
            "DungeonCreator", "fields": {"dungeonWidth": 60, "dungeonLength": 40,
            "roomWidthMin": 8, "roomLengthMin": 8, "maxIterations": 10, "corridorWidth": 2,
            "material": "materials/floor.json", "roomBottomCornerModifier": 0.1,
            "roomTopCornerMidifier": 0.9, "roomOffset": 1,
            "wallVertical": "templates/wall.json", "wallHorizontal": "templates/wall.json"}}]})";
        std::string placements;
        // The room number is also part of the marker's name, so the four names are distinct only
        // if the layout has more than one room.
        for (const std::string& room :
             std::vector<std::string>{"0", "1", std::to_string(roomCount()), "-1"}) {
            // A marker starts at height -5 and a placed one ends at 1, so one that was never moved
            // cannot pass for a placed one.
            placements += R"({"name": "Marker)" + room + R"(", "position": [-5, -5, -5],
                "components": [{"type": "RoomPlacement", "fields": {"level": "Dungeon",
                "target": "Marker)" +
                          room + R"(", "room": )" + room + R"(, "offset": [0, 1, 0]}}]},)";
        }
        // Each marker ends in a comma, and the last one has to go because JSON allows no trailing
        // comma; the separator next to the dungeon is added below.
        placements.pop_back();
        const std::string objects =
            placementsFirst ? placements + "," + dungeon : dungeon + "," + placements;
        const auto loaded = test.loadSceneText(R"({"objects": [)" + objects + "]}");
        ASSERT_TRUE(loaded) << loaded.error();
        // Reseeding comes after loading and right before the first frame, so draws made while
        // loading cannot shift the sequence the builder starts from.
        test->random().reseed(kPlacementSeed);
        test.runFrames(1);
    }

    /// The rooms the builder must have drawn: the generator on its own with the same seed.
    static std::vector<std::shared_ptr<dungeon::Node>> expectedRooms() {
        engine::Random random(kPlacementSeed);
        EngineRandomSource source(random);
        dungeon::DugeonGenerator generator(60, 40, source);
        auto layout = generator.CalculateDungeon(10, 8, 8, 0.1f, 0.9f, 1, 2);
        // Keeps the leading rooms and drops the corridors after them, one fewer than the rooms: a
        // layout of 7 entries keeps (7 + 1) / 2 = 4.
        layout.resize((layout.size() + 1) / 2);
        return layout;
    }
    static std::int64_t roomCount() { return static_cast<std::int64_t>(expectedRooms().size()); }

    Vec3 marker(const std::string& room) { return test->findObject("Marker" + room)->position(); }
};

// Layout y becomes world z, and the height of 1 is the placement's offset above the floor. Corners
// (2, 4) and (10, 9) give (6, 1, 6.5).
Vec3 centreOf(const dungeon::Node& room) {
    return {(static_cast<float>(room.BottomLeftAreaCorner.x) +
             static_cast<float>(room.TopRightAreaCorner.x)) *
                0.5f,
            1.0f,
            (static_cast<float>(room.BottomLeftAreaCorner.y) +
             static_cast<float>(room.TopRightAreaCorner.y)) *
                0.5f};
}

void expectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

TEST(RoomPlacement, PutsTargetsAtRoomCentresAndWrapsRoomNumbersAround) {
    PlacementScene scene;
    scene.load(false);
    ASSERT_EQ(scene.test.errorCount(), 0u) << scene.test.logText();
    const auto rooms = PlacementScene::expectedRooms();
    // With three rooms or more, rooms 0, 1 and the last are all different, so a wrong wrap cannot
    // land on the right room by chance.
    ASSERT_GE(rooms.size(), 3u) << "the layout should have rooms to choose from";
    expectNear(scene.marker("0"), centreOf(*rooms[0]), "room 0");
    expectNear(scene.marker("1"), centreOf(*rooms[1]), "room 1");
    expectNear(scene.marker(std::to_string(rooms.size())), centreOf(*rooms[0]),
               "one past the last room");
    expectNear(scene.marker("-1"), centreOf(*rooms.back()), "room -1");
}

TEST(RoomPlacement, BeforeTheBuilderItReportsAndLeavesTheTargetWhereItWas) {
    PlacementScene scene;
    scene.load(true);
    // Four placements run before the builder and each may report, so the exact number of errors is
    // left open.
    EXPECT_GE(scene.test.errorCount(), 1u);
    EXPECT_THAT(scene.test.logText(), testing::HasSubstr("has no rooms yet"));
    expectNear(scene.marker("0"), {-5, -5, -5}, "room 0");
}

}  // namespace
}  // namespace level
