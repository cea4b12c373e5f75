#include "dungeon/room_node.h"

namespace dungeon {

std::shared_ptr<RoomNode> RoomNode::Create(IntVec2 bottomLeftAreaCorner, IntVec2 topRightAreaCorner,
                                           const std::shared_ptr<Node>& parentNode,
                                           std::int32_t index,
                                           const std::shared_ptr<NodeArena>& arena) {
    auto node = makeNode<RoomNode>(arena, ConstructionKey{}, bottomLeftAreaCorner,
                                   topRightAreaCorner, parentNode, index, arena.get());
    if (parentNode && arena && parentNode->storage() == arena.get()) {
        parentNode->adoptFromArena(*node);  // a split's part: no need to look at whose it is
    } else if (parentNode) {
        parentNode->AddChild(node);
    }
    return node;
}

RoomNode::RoomNode(ConstructionKey, IntVec2 bottomLeftAreaCorner, IntVec2 topRightAreaCorner,
                   const std::shared_ptr<Node>& parentNode, std::int32_t index, NodeArena* storage)
    : Node(parentNode, storage) {
    BottomLeftAreaCorner = bottomLeftAreaCorner;
    TopRightAreaCorner = topRightAreaCorner;
    BottomRightAreaCorner = IntVec2(topRightAreaCorner.x, bottomLeftAreaCorner.y);
    TopLeftAreaCorner = IntVec2(bottomLeftAreaCorner.x, topRightAreaCorner.y);
    TreeLayerIndex = index;
}

std::int64_t RoomNode::Width() const {
    return std::int64_t{TopRightAreaCorner.x} - BottomLeftAreaCorner.x;
}

std::int64_t RoomNode::Length() const {
    return std::int64_t{TopRightAreaCorner.y} - BottomLeftAreaCorner.y;
}

}  // namespace dungeon
