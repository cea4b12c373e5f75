#include "platform/navigation/crowd_agent_settings.h"

#include <cmath>

namespace engine {

namespace {

bool within(float value, float min, float max) {
    return std::isfinite(value) && value >= min && value <= max;
}

}  // namespace

std::optional<std::string> CrowdAgentSettings::validationError() const {
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) {
        return "position must be finite";
    }
    // The crowd's searches around agents grow with the largest radius; past this they
    // would sweep whole levels every step.
    if (!within(radius, 0.0f, 50.0f) || radius <= 0.0f) {
        return "radius must be greater than 0 and at most 50";
    }
    if (!within(height, 0.0f, 100.0f) || height <= 0.0f) {
        return "height must be greater than 0 and at most 100";
    }
    if (!within(maxSpeed, 0.0f, 1000.0f)) {
        return "maxSpeed must lie in [0, 1000]";
    }
    if (!within(acceleration, 0.0f, 10000.0f)) {
        return "acceleration must lie in [0, 10000]";
    }
    if (!std::isfinite(arrivalDistance) || arrivalDistance < 0.0f) {
        return "arrivalDistance must be finite and at least 0";
    }
    return std::nullopt;
}

}  // namespace engine
