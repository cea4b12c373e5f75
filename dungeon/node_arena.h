#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace dungeon {

/// Blocks of finished layouts, kept for the next layouts of the same generator: fresh memory
/// costs a page fault per page on first touch, more than the nodes' own making.
class NodeBlockPool {
  public:
    using Block = std::unique_ptr<std::byte[]>;

    /// A kept block, or an empty one when none is left.
    Block take();
    void keep(std::vector<Block>& blocks);

  private:
    std::mutex mutex_;  // a layout may be let go of on another thread than the generator's
    std::vector<Block> blocks_;
};

/// Storage for the nodes of one layout. A large layout makes hundreds of thousands of small
/// nodes that live and die together, so they are cut from big blocks instead of being asked of
/// the heap one by one. Every node allocated here holds the arena through its control block,
/// so the blocks go back only when the last node, or the last weak reference to one, is gone.
class NodeArena {
  public:
    /// Blocks are taken from `pool` while it has some and given back to it, if it is still
    /// there, when the arena goes.
    explicit NodeArena(std::weak_ptr<NodeBlockPool> pool = {}) : pool_(std::move(pool)) {}
    ~NodeArena();
    NodeArena(const NodeArena&) = delete;
    NodeArena& operator=(const NodeArena&) = delete;

    /// `bytes` aligned to `alignment` (a power of two no greater than max_align_t's).
    void* allocate(std::size_t bytes, std::size_t alignment);

  private:
    static constexpr std::size_t kBlockBytes = 256 * 1024;

    std::weak_ptr<NodeBlockPool> pool_;
    std::vector<NodeBlockPool::Block> blocks_;
    std::byte* next_ = nullptr;
    std::byte* end_ = nullptr;
};

/// Hands out memory of a NodeArena; giving it back is left to the arena as a whole.
template <typename T>
class NodeArenaAllocator {
  public:
    using value_type = T;

    explicit NodeArenaAllocator(std::shared_ptr<NodeArena> arena) : arena_(std::move(arena)) {}
    template <typename U>
    NodeArenaAllocator(const NodeArenaAllocator<U>& other) : arena_(other.arena_) {}

    T* allocate(std::size_t count) {
        return static_cast<T*>(arena_->allocate(count * sizeof(T), alignof(T)));
    }
    void deallocate(T*, std::size_t) noexcept {}

    template <typename U>
    bool operator==(const NodeArenaAllocator<U>& other) const {
        return arena_ == other.arena_;
    }

  private:
    template <typename U>
    friend class NodeArenaAllocator;

    std::shared_ptr<NodeArena> arena_;
};

/// Memory for a node's list of children: from the arena the node itself lives in, which its
/// control block keeps alive as long as the node; from the heap for a node without one.
template <typename T>
class ChildListAllocator {
  public:
    using value_type = T;

    explicit ChildListAllocator(NodeArena* arena = nullptr) : arena_(arena) {}
    template <typename U>
    ChildListAllocator(const ChildListAllocator<U>& other) : arena_(other.arena_) {}

    T* allocate(std::size_t count) {
        if (arena_ == nullptr)
            return std::allocator<T>().allocate(count);
        return static_cast<T*>(arena_->allocate(count * sizeof(T), alignof(T)));
    }
    void deallocate(T* first, std::size_t count) noexcept {
        if (arena_ == nullptr)
            std::allocator<T>().deallocate(first, count);
    }

    template <typename U>
    bool operator==(const ChildListAllocator<U>& other) const {
        return arena_ == other.arena_;
    }

  private:
    template <typename U>
    friend class ChildListAllocator;

    NodeArena* arena_;
};

/// A new node of type T in `arena`, or on the heap when there is no arena.
template <typename T, typename... Arguments>
std::shared_ptr<T> makeNode(const std::shared_ptr<NodeArena>& arena, Arguments&&... arguments) {
    if (!arena)
        return std::make_shared<T>(std::forward<Arguments>(arguments)...);
    return std::allocate_shared<T>(NodeArenaAllocator<T>(arena),
                                   std::forward<Arguments>(arguments)...);
}

}  // namespace dungeon
