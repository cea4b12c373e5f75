#include "dungeon/corridors_generator.h"

#include <algorithm>

#include "dungeon/corridor_node.h"

namespace dungeon {

CorridorsGenerator::CorridorsGenerator(RandomSource& randomSource) : random(randomSource) {}

std::vector<std::shared_ptr<Node>> CorridorsGenerator::CreateCorridor(
    const std::vector<std::shared_ptr<RoomNode>>& allNodesCollection, std::int32_t corridorWidth) {
    std::vector<const RoomNode*> deepestFirst;
    deepestFirst.reserve(allNodesCollection.size());
    for (const std::shared_ptr<RoomNode>& node : allNodesCollection) {
        deepestFirst.push_back(node.get());
    }
    // Stable: nodes of one depth keep their creation order, and with it the draw order.
    std::stable_sort(deepestFirst.begin(), deepestFirst.end(),
                     [](const RoomNode* a, const RoomNode* b) {
                         return a->TreeLayerIndex > b->TreeLayerIndex;
                     });
    std::vector<std::shared_ptr<Node>> corridors;
    corridors.reserve(allNodesCollection.size() / 2);
    for (const RoomNode* node : deepestFirst) {
        const std::vector<std::shared_ptr<Node>>& children = node->ChildrenNodeList();
        if (children.size() < 2) {
            continue;
        }
        corridors.push_back(
            std::make_shared<CorridorNode>(children[0], children[1], corridorWidth, random));
    }
    return corridors;
}

}  // namespace dungeon
