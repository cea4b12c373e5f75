/*
 * Runs the generator once for a seed and copies its nodes into plain rectangles, so the result
 * holds values and no pointers into the generator. The node list is split by position into rooms
 * and corridors, and when walls are wanted they are derived from those two lists.
 */
#include "app/dungeon/collected_layout.h"

#include <cassert>
#include <string>

#include "dungeon/dugeon_generator.h"
#include "dungeon/standard_random_source.h"
#include "level/walls/wall_layout.h"

namespace dungeon_tool {

namespace {

FloorRectangle floorOf(const dungeon::Node& node) {
    return {node.BottomLeftAreaCorner.x, node.BottomLeftAreaCorner.y, node.TopRightAreaCorner.x,
            node.TopRightAreaCorner.y};
}

/// The same records, in the same order, as the level builder makes: rooms, then corridors.
WallPieces wallsOf(const CollectedLayout& layout) {
    level::WallLayout walls;
    for (const auto* list : {&layout.rooms, &layout.corridors}) {
        for (const FloorRectangle& floor : *list) {
            // Corners are passed on as the generator gave them, so an inverted or flat corridor
            // reaches the wall layout unsorted.
            walls.recordRectangle({floor.left, floor.bottom}, {floor.right, floor.top});
        }
    }
    return {walls.horizontalWalls(), walls.verticalWalls(), walls.horizontalDoorways(),
            walls.verticalDoorways()};
}

}  // namespace

CollectedLayout collectLayout(const LayoutParameters& parameters, std::uint64_t seed,
                              bool withWalls) {
    dungeon::StandardRandomSource random(seed);
    dungeon::DugeonGenerator generator(parameters.dungeonWidth, parameters.dungeonLength, random);
    const auto nodes = generator.CalculateDungeon(
        parameters.maxIterations, parameters.roomWidthMin, parameters.roomLengthMin,
        parameters.roomBottomCornerModifier, parameters.roomTopCornerMidifier,
        parameters.roomOffset, parameters.corridorWidth);

    CollectedLayout layout{parameters, seed, {}, {}, std::nullopt};
    // Rooms come first and number one more than the corridors: 31 nodes give (31 + 1) / 2 = 16
    // rooms, leaving 15 corridors.
    const std::size_t roomCount = (nodes.size() + 1) / 2;
    // An even count fails here: 4 nodes give roomCount 2, but 2 * 2 - 1 is 3.
    assert(!nodes.empty() && nodes.size() == 2 * roomCount - 1);
    layout.rooms.reserve(roomCount);
    layout.corridors.reserve(nodes.size() - roomCount);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        (i < roomCount ? layout.rooms : layout.corridors).push_back(floorOf(*nodes[i]));
    }
    // Has to follow the loop, because wallsOf reads the lists filled there.
    if (withWalls) {
        layout.walls = wallsOf(layout);
    }
    return layout;
}

std::string layoutSummary(const CollectedLayout& layout) {
    const auto counted = [](std::size_t count, const std::string& noun) {
        return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
    };
    return "dungeon " + std::to_string(layout.parameters.dungeonWidth) + " x " +
           std::to_string(layout.parameters.dungeonLength) + ", seed " +
           std::to_string(layout.seed) + ": " + counted(layout.rooms.size(), "room") + ", " +
           counted(layout.corridors.size(), "corridor");
}

}  // namespace dungeon_tool
