#include "dungeon/node_arena.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

#include "dungeon/node.h"

namespace dungeon {

NodeBlockPool::Block NodeBlockPool::take() {
    const std::scoped_lock lock(mutex_);
    if (blocks_.empty())
        return {};
    Block block = std::move(blocks_.back());
    blocks_.pop_back();
    return block;
}

void NodeBlockPool::keep(std::vector<Block>& blocks) {
    const std::scoped_lock lock(mutex_);
    for (Block& block : blocks)
        blocks_.push_back(std::move(block));
    blocks.clear();
}

std::vector<Node*> NodeBlockPool::takeNodeList() {
    const std::scoped_lock lock(mutex_);
    std::vector<Node*> taken;
    taken.swap(nodeList_);
    return taken;
}

void NodeBlockPool::keepNodeList(std::vector<Node*>& nodes) {
    const std::scoped_lock lock(mutex_);
    if (nodes.capacity() > nodeList_.capacity()) {
        nodes.clear();
        nodeList_.swap(nodes);
    }
}

NodeArena::NodeArena(std::weak_ptr<NodeBlockPool> pool) : pool_(std::move(pool)) {
    if (const auto kept = pool_.lock())
        nodes_ = kept->takeNodeList();
}

NodeArena::~NodeArena() {
    // Last made first: every node goes before the nodes it was made from or refers to.
    for (auto node = nodes_.rbegin(); node != nodes_.rend(); ++node)
        (*node)->~Node();
    // A block made larger for one big node serves as a standard one later.
    if (const auto pool = pool_.lock()) {
        pool->keep(blocks_);
        pool->keepNodeList(nodes_);
    }
}

void* NodeArena::allocateFromNewBlock(std::size_t bytes, [[maybe_unused]] std::size_t alignment) {
    assert(alignment > 0 && (alignment & (alignment - 1)) == 0 &&
           alignment <= alignof(std::max_align_t));
    // A block's start is aligned for any type.
    const std::size_t blockBytes = std::max(kBlockBytes, bytes);
    NodeBlockPool::Block kept;
    if (const auto pool = pool_.lock(); pool && bytes <= kBlockBytes)
        kept = pool->take();
    blocks_.push_back(kept ? std::move(kept)
                           : std::make_unique_for_overwrite<std::byte[]>(blockBytes));
    std::byte* const start = blocks_.back().get();
    next_ = start + bytes;
    end_ = start + blockBytes;
    return start;
}

}  // namespace dungeon
