#include "dungeon/node.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace dungeon {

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
    childrenNodeList.push_back(std::move(node));
}

void Node::RemoveChild(const Node* node) {
    const auto found =
        std::find_if(childrenNodeList.begin(), childrenNodeList.end(),
                     [node](const std::shared_ptr<Node>& child) { return child.get() == node; });
    if (found != childrenNodeList.end()) {
        childrenNodeList.erase(found);
    }
}

}  // namespace dungeon
