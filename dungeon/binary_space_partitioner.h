#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "dungeon/line.h"
#include "dungeon/random_source.h"
#include "dungeon/room_node.h"
#include "dungeon/standard_random_source.h"

namespace dungeon {

/// Cuts the dungeon rectangle breadth-first into a binary tree of spaces by random straight
/// splits, each part at least the minimum size in the split direction.
class BinarySpacePartitioner {
  public:
    /// The root space runs from (0, 0) to (dungeonWidth, dungeonLength). random must outlive
    /// the partitioner. The nodes' storage draws on `blocks` while it lasts.
    BinarySpacePartitioner(std::int32_t dungeonWidth, std::int32_t dungeonLength,
                           RandomSource& random = defaultRandomSource(),
                           std::weak_ptr<NodeBlockPool> blocks = {});

    const std::shared_ptr<RoomNode>& RootNode() const { return rootNode; }
    /// Where the tree's nodes are stored; the corridors between them may go there too.
    const std::shared_ptr<NodeArena>& NodeStorage() const { return nodeStorage; }

    /// Splits the tree under the root, looking at no more than maxIterations spaces, and
    /// returns every node of the tree: root first, then the parts in creation order.
    std::vector<std::shared_ptr<RoomNode>> PrepareNodesCollection(std::int32_t maxIterations,
                                                                  std::int32_t roomWidthMin,
                                                                  std::int32_t roomLengthMin);

  private:
    /// First-in first-out queue of spaces still to look at. Every space is enqueued right after
    /// it is appended to the list of all nodes, so the queue is a cursor over that list: what it
    /// holds is the list's tail from the cursor on.
    class Queue {
      public:
        explicit Queue(const std::vector<std::shared_ptr<RoomNode>>& spaces) : spaces_(spaces) {}
        bool empty() const { return next_ == spaces_.size(); }
        /// `space` must be the list's last entry.
        void push([[maybe_unused]] const RoomNode& space) {
            assert(!spaces_.empty() && spaces_.back().get() == &space);
        }
        RoomNode& pop() { return *spaces_[next_++]; }

      private:
        const std::vector<std::shared_ptr<RoomNode>>& spaces_;
        std::size_t next_ = 0;
    };

    // The steps take the random source as its own type, so that its draws inline (see
    // withInlinedDraws).
    template <typename Source>
    void SplitTheSpace(RoomNode& currentNode, std::vector<std::shared_ptr<RoomNode>>& listToReturn,
                       std::int32_t roomLengthMin, std::int32_t roomWidthMin, Queue& graph,
                       Source& randomSource);
    static void AddNewNodeToCollections(std::vector<std::shared_ptr<RoomNode>>& listToReturn,
                                        Queue& graph, std::shared_ptr<RoomNode> node);
    template <typename Source>
    static Line GetLineDividingSpace(IntVec2 bottomLeftAreaCorner, IntVec2 topRightAreaCorner,
                                     std::int32_t roomWidthMin, std::int32_t roomLengthMin,
                                     Source& randomSource);
    template <typename Source>
    static IntVec2 GetCoordinatesFororientation(Orientation orientation,
                                                IntVec2 bottomLeftAreaCorner,
                                                IntVec2 topRightAreaCorner,
                                                std::int32_t roomWidthMin,
                                                std::int32_t roomLengthMin, Source& randomSource);

    std::shared_ptr<NodeArena> nodeStorage;  // before rootNode, which is stored in it
    std::shared_ptr<RoomNode> rootNode;
    RandomSource& random;
};

}  // namespace dungeon
