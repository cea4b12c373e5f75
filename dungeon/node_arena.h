#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace dungeon {

class Node;

/// Blocks and node lists of finished layouts, kept for the next layouts of the same generator:
/// fresh memory costs a page fault per page on first touch, more than the nodes' own making.
class NodeBlockPool {
  public:
    using Block = std::unique_ptr<std::byte[]>;

    /// A kept block, or an empty one when none is left.
    Block take();
    void keep(std::vector<Block>& blocks);

    /// A kept list of nodes, emptied, with the room of the largest one kept; an empty one when
    /// none is left.
    std::vector<Node*> takeNodeList();
    void keepNodeList(std::vector<Node*>& nodes);

  private:
    std::mutex mutex_;  // a layout may be let go of on another thread than the generator's
    std::vector<Block> blocks_;
    std::vector<Node*> nodeList_;
};

/// Owner of the nodes of one layout. A large layout makes hundreds of thousands of small nodes
/// that live and die together, so they are cut from big blocks and share the one ownership of
/// the arena: every handle to one of them is a std::shared_ptr that aliases the arena's, so
/// holding any node keeps the whole layout alive, and letting go of the last one frees it in a
/// single pass instead of node by node. A layout's own links between its nodes (a parent's list
/// of children) therefore own nothing, which keeps the arena from owning itself.
class NodeArena : public std::enable_shared_from_this<NodeArena> {
  public:
    /// Blocks are taken from `pool` while it has some and given back to it, if it is still
    /// there, when the arena goes.
    explicit NodeArena(std::weak_ptr<NodeBlockPool> pool = {});
    /// Destroys the nodes, last made first.
    ~NodeArena();
    NodeArena(const NodeArena&) = delete;
    NodeArena& operator=(const NodeArena&) = delete;

    /// Whether `handle` shares the arena's ownership, as every handle to one of its nodes does.
    bool owns(const std::shared_ptr<Node>& handle) const {
        const std::weak_ptr<const NodeArena> owner = weak_from_this();
        return !handle.owner_before(owner) && !owner.owner_before(handle);
    }

    /// How many nodes were made here.
    std::size_t nodeCount() const { return nodes_.size(); }

    /// Room for `nodes` nodes in all without growing the list of them.
    void reserve(std::size_t nodes) { nodes_.reserve(nodes); }

    /// A new T made here from `arguments`, destroyed with the arena.
    template <typename T, typename... Arguments>
    T* create(Arguments&&... arguments) {
        static_assert(std::is_base_of_v<Node, T>);
        nodes_.emplace_back();  // room for the entry first, so a made node is always destroyed
        void* const place = allocate(sizeof(T), alignof(T));
        T* node;
        if constexpr (std::is_nothrow_constructible_v<T, Arguments...>) {
            node = ::new (place) T(std::forward<Arguments>(arguments)...);
        } else {
            try {
                node = ::new (place) T(std::forward<Arguments>(arguments)...);
            } catch (...) {
                nodes_.pop_back();
                throw;
            }
        }
        nodes_.back() = node;
        return node;
    }

    /// `bytes` aligned to `alignment` (a power of two no greater than max_align_t's).
    void* allocate(std::size_t bytes, std::size_t alignment) {
        const auto next = reinterpret_cast<std::uintptr_t>(next_);
        const std::uintptr_t start = (next + alignment - 1) & ~std::uintptr_t{alignment - 1};
        if (next_ != nullptr && start + bytes <= reinterpret_cast<std::uintptr_t>(end_)) {
            next_ = reinterpret_cast<std::byte*>(start + bytes);
            return reinterpret_cast<void*>(start);
        }
        return allocateFromNewBlock(bytes, alignment);
    }

  private:
    void* allocateFromNewBlock(std::size_t bytes, std::size_t alignment);

    static constexpr std::size_t kBlockBytes = 256 * 1024;

    std::weak_ptr<NodeBlockPool> pool_;
    std::vector<NodeBlockPool::Block> blocks_;
    std::vector<Node*> nodes_;  ///< every node made here, in the order made
    std::byte* next_ = nullptr;
    std::byte* end_ = nullptr;
};

/// A new node of type T in `arena`, handed out as a handle that shares the arena's ownership,
/// or on the heap when there is no arena.
template <typename T, typename... Arguments>
std::shared_ptr<T> makeNode(const std::shared_ptr<NodeArena>& arena, Arguments&&... arguments) {
    if (!arena)
        return std::make_shared<T>(std::forward<Arguments>(arguments)...);
    return std::shared_ptr<T>(arena, arena->create<T>(std::forward<Arguments>(arguments)...));
}

}  // namespace dungeon
