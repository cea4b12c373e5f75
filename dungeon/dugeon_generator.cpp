#include "dungeon/dugeon_generator.h"

#include <utility>

#include "dungeon/binary_space_partitioner.h"
#include "dungeon/corridors_generator.h"
#include "dungeon/room_generator.h"
#include "dungeon/standard_random_source.h"
#include "dungeon/structure_helper.h"

namespace dungeon {
namespace {

/// Owner of one generated layout. Every entry of a returned list shares ownership of it, so
/// the tree above the rooms lives as long as any room or corridor is held.
struct Layout {
    std::shared_ptr<RoomNode> root;
    std::vector<std::shared_ptr<Node>> corridors;
};

}  // namespace

DugeonGenerator::DugeonGenerator(std::int32_t dungeonWidthValue, std::int32_t dungeonLengthValue,
                                 RandomSource& randomSource)
    : dungeonWidth(dungeonWidthValue), dungeonLength(dungeonLengthValue), random(randomSource) {}

DugeonGenerator::DugeonGenerator(std::int32_t dungeonWidthValue, std::int32_t dungeonLengthValue)
    : DugeonGenerator(dungeonWidthValue, dungeonLengthValue, defaultRandomSource()) {}

std::vector<std::shared_ptr<Node>> DugeonGenerator::CalculateDungeon(
    std::int32_t maxIterations, std::int32_t roomWidthMin, std::int32_t roomLengthMin,
    float roomBottomCornerModifier, float roomTopCornerMidifier, std::int32_t roomOffset,
    std::int32_t corridorWidth) {
    // Let go of the previous partition first, so the new nodes can reuse its memory.
    allNodesCollection.clear();
    BinarySpacePartitioner partitioner(dungeonWidth, dungeonLength, random, nodeBlocks);
    allNodesCollection =
        partitioner.PrepareNodesCollection(maxIterations, roomWidthMin, roomLengthMin);
    const std::vector<std::shared_ptr<Node>> roomSpaces =
        StructureHelper::TraverseGraphToExtractLowestLeafes(partitioner.RootNode());
    RoomGenerator roomGenerator(maxIterations, roomLengthMin, roomWidthMin, random);
    const std::vector<std::shared_ptr<RoomNode>> rooms = roomGenerator.GenerateRoomsInGivenSpaces(
        roomSpaces, roomBottomCornerModifier, roomTopCornerMidifier, roomOffset);
    // Corridors are fitted to the rooms, so they come after room placement.
    CorridorsGenerator corridorsGenerator(random, partitioner.NodeStorage());
    auto layout = std::make_shared<Layout>(
        Layout{partitioner.RootNode(),
               corridorsGenerator.CreateCorridor(allNodesCollection, corridorWidth)});

    std::vector<std::shared_ptr<Node>> result;
    result.reserve(rooms.size() + layout->corridors.size());
    for (const std::shared_ptr<RoomNode>& room : rooms) {
        result.emplace_back(layout, room.get());
    }
    for (const std::shared_ptr<Node>& corridor : layout->corridors) {
        result.emplace_back(layout, corridor.get());
    }
    return result;
}

}  // namespace dungeon
