#include "dungeon/node.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace dungeon {
namespace {

/// Whether `node` is a handle that shares the ownership of `arena`, i.e. a node of it.
bool ownedBy(const std::shared_ptr<Node>& node, const NodeArena& arena) {
    const std::weak_ptr<const NodeArena> owner = arena.weak_from_this();
    return !node.owner_before(owner) && !owner.owner_before(node);
}

}  // namespace

Node::~Node() = default;

Node::Node(std::weak_ptr<Node> parentNode, NodeArena* storage)
    : Parent(std::move(parentNode)),
      childrenNodeList(ChildListAllocator<std::shared_ptr<Node>>(storage)) {}

void Node::AddChild(std::shared_ptr<Node> node) {
    assert(node && "a child must exist");
    if (!node) {
        return;
    }
    if (childrenNodeList.empty()) {
        childrenNodeList.reserve(2);  // a split always adds exactly two
    }
    // Owning a child of the same arena would make the arena own itself.
    NodeArena* const arena = storage();
    if (arena != nullptr && (node->storage() == arena || ownedBy(node, *arena))) {
        childrenNodeList.emplace_back(std::shared_ptr<Node>(), node.get());
    } else {
        childrenNodeList.push_back(std::move(node));
    }
}

void Node::adoptFromArena(Node& child) {
    assert(storage() != nullptr && child.storage() == storage());
    if (childrenNodeList.empty()) {
        childrenNodeList.reserve(2);
    }
    childrenNodeList.emplace_back(std::shared_ptr<Node>(), &child);
}

void Node::RemoveChild(const Node* node) {
    const auto found =
        std::find_if(childrenNodeList.begin(), childrenNodeList.end(),
                     [node](const std::shared_ptr<Node>& child) { return child.get() == node; });
    if (found != childrenNodeList.end()) {
        childrenNodeList.erase(found);
    }
}

std::shared_ptr<Node> Node::childHandle(std::size_t index) const {
    const std::shared_ptr<Node>& entry = childrenNodeList[index];
    NodeArena* const arena = storage();
    if (arena == nullptr || entry.use_count() != 0) {
        return entry;
    }
    return std::shared_ptr<Node>(arena->shared_from_this(), entry.get());
}

}  // namespace dungeon
