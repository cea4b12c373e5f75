/*
 * Builds the spaces of the partition tree, on their own or inside an arena, and measures their
 * sides. A handle to an arena node shares ownership of the arena, so it keeps the arena alive, not
 * just that node.
 */
#include "dungeon/room_node.h"

namespace dungeon {

std::shared_ptr<RoomNode> RoomNode::Create(IntVec2 bottomLeftAreaCorner, IntVec2 topRightAreaCorner,
                                           const std::shared_ptr<Node>& parentNode,
                                           std::int32_t index,
                                           const std::shared_ptr<NodeArena>& arena) {
    if (!arena) {
        auto node = std::make_shared<RoomNode>(ConstructionKey{}, bottomLeftAreaCorner,
                                               topRightAreaCorner, parentNode, index);
        if (parentNode) {
            parentNode->AddChild(node);
        }
        return node;
    }
    RoomNode* const node =
        arena->create<RoomNode>(ConstructionKey{}, bottomLeftAreaCorner, topRightAreaCorner,
                                parentNode, index, arena.get());
    // Only a parent in this same arena takes the node by reference; one stored elsewhere needs a
    // handle that owns a share of the arena.
    if (parentNode && parentNode->storage() == arena.get()) {
        parentNode->adoptFromArena(*node);  // a split's part: no need to look at whose it is
    } else if (parentNode) {
        parentNode->AddChild(std::shared_ptr<Node>(arena, node));
    }
    return std::shared_ptr<RoomNode>(arena, node);
}

std::int64_t RoomNode::Width() const {
    // Widening the first operand makes the subtraction 64-bit.
    return std::int64_t{TopRightAreaCorner.x} - BottomLeftAreaCorner.x;
}

std::int64_t RoomNode::Length() const {
    return std::int64_t{TopRightAreaCorner.y} - BottomLeftAreaCorner.y;
}

}  // namespace dungeon
