#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "dungeon/grid_types.h"
#include "dungeon/node_arena.h"

namespace dungeon {

class ChildNodes;

/// Common base of the partition tree's spaces and rooms and of the corridors between them.
/// Nodes are identities, held through std::shared_ptr: a parent owns its children, while
/// Parent only observes, so a tree never keeps itself alive. The nodes of a generated layout
/// share the ownership of their arena instead (see NodeArena).
class Node {
  public:
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    virtual ~Node() = 0;

    /// The children in the order they were added: none, or two for a split space. Each one
    /// read from it is an owning handle.
    ChildNodes ChildrenNodeList() const;

    bool Visted = false;  ///< Kept for callers' own graph walks; the generator never touches it.
    IntVec2 BottomLeftAreaCorner;
    IntVec2 BottomRightAreaCorner;
    IntVec2 TopRightAreaCorner;
    IntVec2 TopLeftAreaCorner;
    std::weak_ptr<Node> Parent;       ///< Empty for the root and for corridors.
    std::int32_t TreeLayerIndex = 0;  ///< Depth in the tree, root 0; corridors keep 0.

    /// Appends node; an empty pointer is ignored.
    void AddChild(std::shared_ptr<Node> node);
    /// Removes the first occurrence of node, if any. A removed child of a layout's arena stays
    /// in the arena until the layout goes.
    void RemoveChild(const Node* node);

    std::size_t childCount() const { return childTotal; }
    /// Child `index` (below childCount()), observed only: for walks whose caller holds the tree.
    const Node& childAt(std::size_t index) const {
        return otherChildren ? *(*otherChildren)[index] : *arenaChildren[index];
    }
    /// Child `index` (below childCount()) as an owning handle.
    std::shared_ptr<Node> childHandle(std::size_t index) const;
    /// The arena the node lives in when it was made in one as a tree node; null otherwise.
    NodeArena* storage() const { return arena; }

  protected:
    /// `storage`: the arena the node lives in, if any.
    explicit Node(std::weak_ptr<Node> parentNode, NodeArena* storage = nullptr) noexcept
        : Parent(std::move(parentNode)), arena(storage) {}

  private:
    friend class RoomNode;

    /// Appends `child`, which lives in this node's arena: held without ownership, as AddChild
    /// would, without checking.
    void adoptFromArena(Node& child) {
        if (otherChildren == nullptr && childTotal < arenaChildren.size()) {
            arenaChildren[childTotal++] = &child;
        } else {
            appendOther(std::shared_ptr<Node>(std::shared_ptr<Node>(), &child));
        }
    }
    /// Appends an entry to otherChildren, moving the arena children there first.
    void appendOther(std::shared_ptr<Node> entry);

    // A child in the same arena as this node is held without ownership (the arena owns both).
    // Those are the only children a partition gives, two at most, so they are held in place
    // while there are no others; otherwise every child is an entry of otherChildren, the
    // arena's ones with an empty owner.
    std::uint32_t childTotal = 0;
    std::array<Node*, 2> arenaChildren{};
    std::unique_ptr<std::vector<std::shared_ptr<Node>>> otherChildren;
    NodeArena* arena;
};

/// The children of one node as a list whose elements are owning handles, made as they are read.
class ChildNodes {
  public:
    class Iterator {
      public:
        using iterator_concept = std::forward_iterator_tag;
        using iterator_category = std::input_iterator_tag;
        using value_type = std::shared_ptr<Node>;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(const Node* node, std::size_t index) : node_(node), index_(index) {}
        std::shared_ptr<Node> operator*() const { return node_->childHandle(index_); }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++index_;
            return before;
        }
        bool operator==(const Iterator&) const = default;

      private:
        const Node* node_ = nullptr;
        std::size_t index_ = 0;
    };

    explicit ChildNodes(const Node& node) : node_(&node) {}

    std::size_t size() const { return node_->childCount(); }
    bool empty() const { return size() == 0; }
    std::shared_ptr<Node> operator[](std::size_t index) const { return node_->childHandle(index); }
    Iterator begin() const { return {node_, 0}; }
    Iterator end() const { return {node_, size()}; }

  private:
    const Node* node_;
};

inline Node::~Node() = default;

inline ChildNodes Node::ChildrenNodeList() const {
    return ChildNodes(*this);
}

}  // namespace dungeon
