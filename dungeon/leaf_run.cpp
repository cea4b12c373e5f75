/*
 * Reduces every full block of 16 consecutive leaves to the extremes of three of its corners,
 * stored so that the bounds of leaf i are at i / 16, the index LeafRun::scan uses to decide
 * whether to pass over a block; they hold only for these leaves in this order.
 */
#include "dungeon/leaf_run.h"

namespace dungeon {

void LeafBlockBounds::boundBlocksOf(std::span<const LeafSnapshot> leaves,
                                    std::vector<LeafBlockBounds>& blocks) {
    blocks.clear();
    blocks.reserve(leaves.size() / kLeafBlockSize);
    // With 40 leaves the blocks start at 0 and 16; the last 8 leaves get no bounds, so a scan
    // reads them one by one.
    for (std::size_t first = 0; first + kLeafBlockSize <= leaves.size(); first += kLeafBlockSize) {
        const LeafSnapshot& start = leaves[first];
        LeafBlockBounds bounds{start.TopRightAreaCorner.x,   start.TopRightAreaCorner.x,
                               start.TopRightAreaCorner.y,   start.TopLeftAreaCorner.y,
                               start.TopLeftAreaCorner.y,    start.BottomRightAreaCorner.x,
                               start.BottomRightAreaCorner.y};
        for (std::size_t i = first + 1; i < first + kLeafBlockSize; ++i) {
            const LeafSnapshot& leaf = leaves[i];
            bounds.minTopRightX = std::min(bounds.minTopRightX, leaf.TopRightAreaCorner.x);
            bounds.maxTopRightX = std::max(bounds.maxTopRightX, leaf.TopRightAreaCorner.x);
            bounds.maxTopRightY = std::max(bounds.maxTopRightY, leaf.TopRightAreaCorner.y);
            bounds.minTopLeftY = std::min(bounds.minTopLeftY, leaf.TopLeftAreaCorner.y);
            bounds.maxTopLeftY = std::max(bounds.maxTopLeftY, leaf.TopLeftAreaCorner.y);
            bounds.minBottomRightX = std::min(bounds.minBottomRightX, leaf.BottomRightAreaCorner.x);
            bounds.minBottomRightY = std::min(bounds.minBottomRightY, leaf.BottomRightAreaCorner.y);
        }
        blocks.push_back(bounds);
    }
}

}  // namespace dungeon
