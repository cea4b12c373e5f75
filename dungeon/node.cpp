/*
 * Keeps a node's children in one of two forms: at most two plain pointers while all of them live
 * in the node's own arena, or a vector of shared_ptr once another kind of child or a third one
 * arrives. The switch goes one way, even if removals empty the vector, and childTotal counts the
 * children in both forms. Arena children have no owner inside the tree, so childHandle makes an
 * owning handle each time one is read.
 */
#include "dungeon/node.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace dungeon {

void Node::AddChild(std::shared_ptr<Node> node) {
    assert(node && "a child must exist");
    if (!node) {
        return;
    }
    // Owning a child of the same arena would make the arena own itself.
    if (arena != nullptr && (node->storage() == arena || arena->owns(node))) {
        adoptFromArena(*node);
    } else {
        appendOther(std::move(node));
    }
}

void Node::appendOther(std::shared_ptr<Node> entry) {
    if (otherChildren == nullptr) {
        otherChildren = std::make_unique<std::vector<std::shared_ptr<Node>>>();
        otherChildren->reserve(childTotal + 1);
        for (std::uint32_t i = 0; i < childTotal; ++i) {
            // Pointing at the child with an empty owner gives a use_count of 0, by which
            // childHandle recognises an arena child.
            otherChildren->emplace_back(std::shared_ptr<Node>(), arenaChildren[i]);
        }
    }
    otherChildren->push_back(std::move(entry));
    ++childTotal;
}

void Node::RemoveChild(const Node* node) {
    if (otherChildren != nullptr) {
        const auto found = std::find_if(
            otherChildren->begin(), otherChildren->end(),
            [node](const std::shared_ptr<Node>& child) { return child.get() == node; });
        if (found != otherChildren->end()) {
            otherChildren->erase(found);
            --childTotal;
        }
        return;
    }
    const auto end = arenaChildren.begin() + childTotal;
    const auto found = std::find(arenaChildren.begin(), end, node);
    if (found != end) {
        // Removing the first of two moves the second into slot 0, so the used slots stay packed
        // and in order.
        std::copy(found + 1, end, found);
        arenaChildren[--childTotal] = nullptr;
    }
}

std::shared_ptr<Node> Node::childHandle(std::size_t index) const {
    if (otherChildren != nullptr) {
        const std::shared_ptr<Node>& entry = (*otherChildren)[index];
        if (entry.use_count() != 0) {
            return entry;
        }
        return std::shared_ptr<Node>(arena->shared_from_this(), entry.get());
    }
    return std::shared_ptr<Node>(arena->shared_from_this(), arenaChildren[index]);
}

}  // namespace dungeon
