#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

#include "platform/math/vec3.h"

namespace engine {

/// Size and cost of a baked surface, for the engine log.
struct NavigationBakeStats {
    int polygonCount = 0;     ///< walkable polygons over all tiles
    int tileCount = 0;        ///< tiles that hold at least one polygon
    int triangleCount = 0;    ///< input triangles voxelised
    double milliseconds = 0;  ///< wall-clock time of the whole bake
    Vec3 boundsMin;           ///< corner of the input geometry's box
    Vec3 boundsMax;           ///< opposite corner
};

/// The outcome of a bake: the stats of the new surface, or why nothing was baked.
class NavigationBakeResult {
  public:
    static NavigationBakeResult success(NavigationBakeStats stats) {
        return NavigationBakeResult(std::move(stats));
    }
    static NavigationBakeResult failure(std::string message) {
        return NavigationBakeResult(std::move(message));
    }

    bool ok() const { return std::holds_alternative<NavigationBakeStats>(state_); }
    explicit operator bool() const { return ok(); }

    const NavigationBakeStats& stats() const {
        assert(ok() && "NavigationBakeResult::stats() on a failed bake; check ok() first");
        return std::get<NavigationBakeStats>(state_);
    }
    const std::string& error() const {
        assert(!ok() && "NavigationBakeResult::error() on a successful bake; check ok() first");
        return std::get<std::string>(state_);
    }

  private:
    explicit NavigationBakeResult(NavigationBakeStats stats) : state_(std::move(stats)) {}
    explicit NavigationBakeResult(std::string message) : state_(std::move(message)) {}

    std::variant<NavigationBakeStats, std::string> state_;
};

}  // namespace engine
