#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "dungeon/grid_types.h"
#include "dungeon/node_arena.h"

namespace dungeon {

/// Common base of the partition tree's spaces and rooms and of the corridors between them.
/// Nodes are identities, held through std::shared_ptr: a parent owns its children, while
/// Parent only observes, so a tree never keeps itself alive.
class Node {
  public:
    using ChildList = std::vector<std::shared_ptr<Node>, ChildListAllocator<std::shared_ptr<Node>>>;

    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    virtual ~Node() = 0;

    /// The children in the order they were added: none, or two for a split space.
    const ChildList& ChildrenNodeList() const { return childrenNodeList; }

    bool Visted = false;  ///< Kept for callers' own graph walks; the generator never touches it.
    IntVec2 BottomLeftAreaCorner;
    IntVec2 BottomRightAreaCorner;
    IntVec2 TopRightAreaCorner;
    IntVec2 TopLeftAreaCorner;
    std::weak_ptr<Node> Parent;       ///< Empty for the root and for corridors.
    std::int32_t TreeLayerIndex = 0;  ///< Depth in the tree, root 0; corridors keep 0.

    /// Appends node; an empty pointer is ignored.
    void AddChild(std::shared_ptr<Node> node);
    /// Removes the first occurrence of node, if any.
    void RemoveChild(const Node* node);

  protected:
    /// `storage`: the arena the node lives in, if any, which then holds its children list too.
    explicit Node(std::weak_ptr<Node> parentNode, NodeArena* storage = nullptr);

  private:
    ChildList childrenNodeList;
};

}  // namespace dungeon
