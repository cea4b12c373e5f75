#pragma once

namespace engine::gl_shaders {

/// Lit meshes: per-instance placement rows and light slots, lights in a uniform block.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
/// Lines: positions and colours as given, unlit.
extern const char* const kLineVertex;
extern const char* const kLineFragment;

}  // namespace engine::gl_shaders
