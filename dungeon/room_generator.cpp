/*
 * Draws one room inside each leaf space and writes its corners back into the same node, so the
 * leaves of the partition tree become the rooms. StructureHelper picks the corners from the source
 * passed to it, and the spaces are handled in list order, so that order decides which draws a
 * space receives.
 */
#include "dungeon/room_generator.h"

#include <cassert>
#include <typeinfo>

#include "dungeon/structure_helper.h"

namespace dungeon {

RoomGenerator::RoomGenerator(std::int32_t maxIterationsValue, std::int32_t roomLengthMinValue,
                             std::int32_t roomWidthMinValue, RandomSource& randomSource)
    : maxIterations(maxIterationsValue),
      roomLengthMin(roomLengthMinValue),
      roomWidthMin(roomWidthMinValue),
      random(randomSource) {}

std::vector<std::shared_ptr<RoomNode>> RoomGenerator::GenerateRoomsInGivenSpaces(
    const std::vector<std::shared_ptr<Node>>& roomSpaces, float roomBottomCornerModifier,
    float roomTopCornerMidifier, std::int32_t roomOffset) {
    std::vector<std::shared_ptr<RoomNode>> rooms;
    rooms.reserve(roomSpaces.size());
    withInlinedDraws(random, [&](auto& source) {
        for (const std::shared_ptr<Node>& entry : roomSpaces) {
            // RoomNode is final, so comparing the exact type is the whole check.
            const bool isSpace = entry && typeid(*entry) == typeid(RoomNode);
            assert(isSpace && "room spaces are the partition's leaf spaces");
            // Where NDEBUG removes the assert, a null entry or another node type is skipped, and
            // the result is then shorter than the input.
            if (!isSpace) {
                continue;
            }
            std::shared_ptr<RoomNode> space = std::static_pointer_cast<RoomNode>(entry);
            // Both corners are drawn from the space as it was; only then is it overwritten.
            const IntVec2 bottomLeft = StructureHelper::GenerateBottomLeftCornerBetween(
                space->BottomLeftAreaCorner, space->TopRightAreaCorner, roomBottomCornerModifier,
                roomOffset, source);
            const IntVec2 topRight = StructureHelper::GenerateTopRightCornerBetween(
                space->BottomLeftAreaCorner, space->TopRightAreaCorner, roomTopCornerMidifier,
                roomOffset, source);
            space->BottomLeftAreaCorner = bottomLeft;
            space->TopRightAreaCorner = topRight;
            // The other two corners are derived, not drawn, which keeps the room an axis-aligned
            // rectangle: (3, 4) and (9, 8) give (9, 4) and (3, 8).
            space->BottomRightAreaCorner = IntVec2(topRight.x, bottomLeft.y);
            space->TopLeftAreaCorner = IntVec2(bottomLeft.x, topRight.y);
            rooms.push_back(std::move(space));
        }
    });
    return rooms;
}

}  // namespace dungeon
