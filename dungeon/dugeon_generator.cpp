#include "dungeon/dugeon_generator.h"

#include <iterator>
#include <utility>

#include "dungeon/binary_space_partitioner.h"
#include "dungeon/corridors_generator.h"
#include "dungeon/room_generator.h"
#include "dungeon/standard_random_source.h"
#include "dungeon/structure_helper.h"

namespace dungeon {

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
    std::vector<std::shared_ptr<RoomNode>> rooms = roomGenerator.GenerateRoomsInGivenSpaces(
        roomSpaces, roomBottomCornerModifier, roomTopCornerMidifier, roomOffset);
    // Corridors are fitted to the rooms, so they come after room placement.
    CorridorsGenerator corridorsGenerator(random, partitioner.NodeStorage());
    std::vector<std::shared_ptr<Node>> corridors =
        corridorsGenerator.CreateCorridor(allNodesCollection, corridorWidth);

    // Every node is a handle on the partitioner's arena, so any entry keeps the whole layout.
    std::vector<std::shared_ptr<Node>> result;
    result.reserve(rooms.size() + corridors.size());
    result.insert(result.end(), std::make_move_iterator(rooms.begin()),
                  std::make_move_iterator(rooms.end()));
    result.insert(result.end(), std::make_move_iterator(corridors.begin()),
                  std::make_move_iterator(corridors.end()));
    return result;
}

}  // namespace dungeon
