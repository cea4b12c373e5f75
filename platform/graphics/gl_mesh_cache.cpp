/*
 * Holds GPU copies of meshes and brings them up to date as they are drawn. Each frame has to open
 * with beginFrame, which frees what the last frame left unused and resets the used flags; the
 * first use of a mesh after that hashes its data and uploads it if the hash differs. The used flag
 * thus says both that a mesh is still wanted and that it has been checked in this frame.
 * Uploading, releasing and destroying the cache call OpenGL, so they need the context that owns
 * the objects to be current.
 */
#include "platform/graphics/gl_mesh_cache.h"

#include <bit>
#include <cstddef>
#include <vector>

namespace engine {
namespace {

/// One vertex as the shaders read it.
struct GpuVertex {
    // Eight floats, 32 bytes, with the fields at offsets 0, 12 and 24. The attribute setup in
    // upload takes its offsets from here, so a changed field size or type must be matched there.
    float position[3];
    float normal[3];
    float textureCoordinate[2];
};

/// FNV-1a over 32-bit words: quick, and any change of the data changes it in practice.
class Fingerprint {
  public:
    void add(std::uint32_t word) {
        // Takes the bytes from the lowest up: 0x01020304 enters as 04, 03, 02, 01.
        for (int shift = 0; shift < 32; shift += 8) {
            hash_ ^= (word >> shift) & 0xffu;
            hash_ *= 0x100000001b3ULL;
        }
    }
    // Hashes the bit pattern and not the value, so 0.0 and -0.0 differ; the cost is at most a
    // needless upload.
    void add(float value) { add(std::bit_cast<std::uint32_t>(value)); }
    std::uint64_t value() const { return hash_; }

  private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

std::vector<Vec3> vertexNormals(const Mesh& mesh) {
    const auto& vertices = mesh.vertices();
    const auto& triangles = mesh.triangles();
    std::vector<Vec3> normals(vertices.size());
    // One or two indices left over at the end are ignored: 7 indices make two triangles. Adding to
    // i instead of subtracting from the size keeps an empty list from wrapping around.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const auto a = static_cast<std::size_t>(triangles[i]);
        const auto b = static_cast<std::size_t>(triangles[i + 1]);
        const auto c = static_cast<std::size_t>(triangles[i + 2]);
        // Clockwise seen from the front: (b - a) x (c - a) points out of the front (its length
        // is twice the area, which weights the average).
        const Vec3 face = Vec3::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        // Faces that share a vertex are smoothed together; a hard edge needs separate vertices at
        // the same place.
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vec3& normal : normals) {
        normal = normal.normalized();
        if (normal == Vec3::zero())
            normal = Vec3::up();  // a vertex of no triangle, or of degenerate ones only
    }
    return normals;
}

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, entry] : entries_)
        release(entry.gl);
}

// A mesh last drawn in frame 1 has its flag cleared at the start of frame 2 and is released at the
// start of frame 3. Keys are not followed here, so the mesh itself may be gone already.
void GlMeshCache::beginFrame() {
    for (auto entry = entries_.begin(); entry != entries_.end();) {
        if (!entry->second.used) {
            release(entry->second.gl);
            entry = entries_.erase(entry);
        } else {
            entry->second.used = false;
            ++entry;
        }
    }
}

const GlMesh& GlMeshCache::use(const Mesh& mesh) {
    // A new mesh gets an empty entry whose vertex array is 0, which forces the upload below. The
    // returned reference survives later insertions into the map and ends when beginFrame drops the
    // entry.
    Entry& entry = entries_[&mesh];
    if (!entry.used) {
        // Checked once a frame: a mesh drawn in many batches is hashed only for the first.
        const std::uint64_t fingerprint = fingerprintOf(mesh);
        if (entry.gl.vertexArray == 0 || fingerprint != entry.fingerprint) {
            upload(mesh, entry.gl);
            entry.fingerprint = fingerprint;
        }
        entry.used = true;
    }
    return entry.gl;
}

std::uint64_t GlMeshCache::fingerprintOf(const Mesh& mesh) {
    Fingerprint print;
    // The counts go in first to tell apart lists that would run together: two vertices without
    // coordinates feed six floats, and so do three coordinates without vertices. Normals are left
    // out, as they follow from the data hashed here.
    print.add(static_cast<std::uint32_t>(mesh.vertices().size()));
    print.add(static_cast<std::uint32_t>(mesh.textureCoordinates().size()));
    print.add(static_cast<std::uint32_t>(mesh.triangles().size()));
    for (const Vec3& v : mesh.vertices()) {
        print.add(v.x);
        print.add(v.y);
        print.add(v.z);
    }
    for (const Vec2& t : mesh.textureCoordinates()) {
        print.add(t.x);
        print.add(t.y);
    }
    for (const std::int32_t index : mesh.triangles())
        print.add(static_cast<std::uint32_t>(index));
    return print.value();
}

void GlMeshCache::upload(const Mesh& mesh, GlMesh& gl) {
    const auto& vertices = mesh.vertices();
    const auto& coordinates = mesh.textureCoordinates();
    const std::vector<Vec3> normals = vertexNormals(mesh);
    std::vector<GpuVertex> data(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // Vertices beyond the end of the coordinate list get a default coordinate, and surplus
        // coordinates are ignored.
        const Vec2 uv = i < coordinates.size() ? coordinates[i] : Vec2();
        data[i] = {{vertices[i].x, vertices[i].y, vertices[i].z},
                   {normals[i].x, normals[i].y, normals[i].z},
                   {uv.x, uv.y}};
    }
    // The names are created once; a changed mesh keeps them and only has its buffer contents
    // replaced.
    if (gl.vertexArray == 0) {
        glGenVertexArrays(1, &gl.vertexArray);
        glGenBuffers(1, &gl.vertexBuffer);
        glGenBuffers(1, &gl.indexBuffer);
    }
    // Bound before the rest, as the attribute setup and the index buffer binding are recorded in
    // the bound vertex array.
    glBindVertexArray(gl.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gl.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(GpuVertex)),
                 data.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                          reinterpret_cast<const void*>(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                          reinterpret_cast<const void*>(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                          reinterpret_cast<const void*>(offsetof(GpuVertex, textureCoordinate)));
    // The index buffer binding belongs to the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.triangles().size() * sizeof(std::int32_t)),
                 mesh.triangles().data(), GL_STATIC_DRAW);
    gl.indexCount = static_cast<GLsizei>(mesh.triangles().size());
    // Unbinds the vertex array so that a later index buffer binding elsewhere does not alter this
    // mesh.
    glBindVertexArray(0);
}

void GlMeshCache::release(GlMesh& gl) {
    // All three names are created together, so a zero vertex array means there is nothing to
    // delete. The reset at the end makes a second release harmless.
    if (gl.vertexArray == 0)
        return;
    glDeleteVertexArrays(1, &gl.vertexArray);
    glDeleteBuffers(1, &gl.vertexBuffer);
    glDeleteBuffers(1, &gl.indexBuffer);
    gl = {};
}

}  // namespace engine
