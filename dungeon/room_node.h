#pragma once

#include <cstdint>
#include <memory>

#include "dungeon/node.h"
#include "dungeon/node_arena.h"

namespace dungeon {

/// A space of the partition tree; a leaf space turns into its room when the room placement
/// overwrites its corners.
class RoomNode final : public Node {
    struct ConstructionKey {
        explicit ConstructionKey() = default;
    };

  public:
    /// Creates a space with the two given corners (the other two follow from them) at depth
    /// index and, when parentNode is given, appends it to parentNode's children at once. It
    /// is stored in `arena` when one is given.
    static std::shared_ptr<RoomNode> Create(IntVec2 bottomLeftAreaCorner,
                                            IntVec2 topRightAreaCorner,
                                            const std::shared_ptr<Node>& parentNode,
                                            std::int32_t index,
                                            const std::shared_ptr<NodeArena>& arena = {});

    RoomNode(ConstructionKey, IntVec2 bottomLeftAreaCorner, IntVec2 topRightAreaCorner,
             const std::shared_ptr<Node>& parentNode, std::int32_t index,
             NodeArena* storage = nullptr) noexcept
        : Node(parentNode, storage) {
        BottomLeftAreaCorner = bottomLeftAreaCorner;
        TopRightAreaCorner = topRightAreaCorner;
        BottomRightAreaCorner = IntVec2(topRightAreaCorner.x, bottomLeftAreaCorner.y);
        TopLeftAreaCorner = IntVec2(bottomLeftAreaCorner.x, topRightAreaCorner.y);
        TreeLayerIndex = index;
    }

    /// TopRightAreaCorner.x - BottomLeftAreaCorner.x, exact for any corners.
    std::int64_t Width() const;
    /// TopRightAreaCorner.y - BottomLeftAreaCorner.y, exact for any corners.
    std::int64_t Length() const;
};

}  // namespace dungeon
