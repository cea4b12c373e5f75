#include "platform/navigation/navigation_bake_settings.h"

#include <cmath>

namespace engine {

namespace {

// Beyond these the voxel counts per agent stop making sense (an agent many tiles wide, a
// cell finer than float precision over a large world).
constexpr float kMinCellSize = 0.01f;
constexpr float kMaxAgentSize = 100.0f;

bool inRange(float value, float min, float max) {
    return std::isfinite(value) && value >= min && value <= max;
}

}  // namespace

std::optional<std::string> NavigationBakeSettings::validationError() const {
    if (!inRange(cellSize, kMinCellSize, kMaxAgentSize)) {
        return "cellSize must lie in [0.01, 100]";
    }
    if (!inRange(cellHeight, kMinCellSize, kMaxAgentSize)) {
        return "cellHeight must lie in [0.01, 100]";
    }
    if (!inRange(agentRadius, 0.0f, kMaxAgentSize) || agentRadius <= 0.0f) {
        return "agentRadius must be greater than 0 and at most 100";
    }
    if (!inRange(agentHeight, 0.0f, kMaxAgentSize) || agentHeight <= 0.0f) {
        return "agentHeight must be greater than 0 and at most 100";
    }
    if (!inRange(agentMaxClimb, 0.0f, kMaxAgentSize)) {
        return "agentMaxClimb must lie in [0, 100]";
    }
    if (!inRange(agentMaxSlope, 0.0f, 90.0f) || agentMaxSlope >= 90.0f) {
        return "agentMaxSlope must lie in [0, 90) degrees";
    }
    // The voxeliser needs at least three cells of headroom and stores at most 255.
    if (agentHeight < 3.0f * cellHeight || agentHeight > 255.0f * cellHeight) {
        return "agentHeight must lie between 3 and 255 times cellHeight";
    }
    if (tileSize < 16 || tileSize > 1024) {
        return "tileSize must lie in [16, 1024] cells";
    }
    if (workerThreads < 0 || workerThreads > 64) {
        return "workerThreads must lie in [0, 64]";
    }
    return std::nullopt;
}

}  // namespace engine
