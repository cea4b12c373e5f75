#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

#include "platform/render/mesh.h"

namespace engine {

/// A mesh as the GPU holds it: a vertex array with positions, normals and texture
/// coordinates, and its triangle indices.
struct GlMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
};

/// Keeps the meshes of the scene on the GPU. Meshes are known by address and checked by a
/// fingerprint of their data each frame, so a changed mesh is uploaded again and a new mesh
/// that happens to reuse a freed address is never drawn with stale data. Meshes not drawn in
/// a frame are released at the next frame's start.
///
/// Normals are not part of Mesh: they are made here from the triangles, each vertex getting
/// the area-weighted average of the faces around it.
class GlMeshCache {
  public:
    GlMeshCache() = default;
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;
    ~GlMeshCache();

    /// Starts a frame: releases the meshes the previous frame did not use.
    void beginFrame();
    /// The GPU copy of `mesh`, uploaded now if new or changed.
    const GlMesh& use(const Mesh& mesh);
    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        GlMesh gl;
        std::uint64_t fingerprint = 0;
        bool used = false;
    };

    static std::uint64_t fingerprintOf(const Mesh& mesh);
    static void upload(const Mesh& mesh, GlMesh& gl);
    static void release(GlMesh& gl);

    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace engine
