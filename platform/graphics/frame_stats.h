#pragma once

#include <cstddef>

namespace engine {

/// What the renderer did in its last frame, for benchmarks, tests and the debug overlay.
struct FrameStats {
    /// OpenGL draw calls: one per batch of meshes, one for all lines.
    std::size_t drawCalls = 0;
    /// Distinct (mesh, material) groups drawn.
    std::size_t batches = 0;
    /// Mesh renderers drawn, and those left out because they lay outside the view.
    std::size_t instances = 0;
    std::size_t culledInstances = 0;
    std::size_t triangles = 0;
    /// Lights that reach into the view (at most kMaxFrameLights).
    std::size_t lights = 0;
    std::size_t lines = 0;
    /// CPU time of the frame's planning and of issuing its GL calls. Unit: ms.
    double planMilliseconds = 0.0;
    double drawMilliseconds = 0.0;
};

}  // namespace engine
