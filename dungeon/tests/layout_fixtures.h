#pragma once

#include <memory>

#include "dungeon/room_node.h"

namespace dungeon::testing {

/// A rectangle of the grid by its bottom-left and top-right corners.
struct Rect {
    IntVec2 bottomLeft;
    IntVec2 topRight;
    bool operator==(const Rect&) const = default;
};

inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.bottomLeft.x << ", " << r.bottomLeft.y << ")-(" << r.topRight.x << ", "
        << r.topRight.y << ")";
}

inline Rect rectOf(const Node& node) {
    return {node.BottomLeftAreaCorner, node.TopRightAreaCorner};
}

/// A space or room of a hand-built tree, one level below parent (or a root).
inline std::shared_ptr<RoomNode> space(Rect rect, const std::shared_ptr<Node>& parent = nullptr) {
    return RoomNode::Create(rect.bottomLeft, rect.topRight, parent,
                            parent ? parent->TreeLayerIndex + 1 : 0);
}

}  // namespace dungeon::testing
