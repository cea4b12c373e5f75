#pragma once

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/graphics/frame_light.h"
#include "platform/graphics/matrix4.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace engine {

/// One drawn copy of a mesh: where it stands and the lights that shade it.
struct DrawInstance {
    Matrix4 world;
    LightSlots lights{};
};

/// Every copy of one mesh with one look, drawn with a single instanced call. Mirroring
/// placements (negative determinant) turn triangles around, so they form a batch of their own.
struct DrawBatch {
    const Mesh* mesh = nullptr;  ///< owned by the scene's mesh holders, valid for the frame
    Material material;
    bool mirrored = false;
    std::vector<DrawInstance> instances;
};

/// Groups drawn objects by (mesh, material, mirrored) so that the number of draw calls grows
/// with the number of distinct looks, not with the number of objects: thousands of wall
/// pieces copied from one template make one batch. Batches come out in the order their first
/// object came in, instances in the order they came in, so frames are reproducible.
class BatchBuilder {
  public:
    /// `mesh` and `material` must stay unchanged until take(). The material's colour is taken
    /// within [0, 1] (NaN as 0), so that looks that show alike batch alike.
    void add(const Mesh& mesh, const Material& material, const Matrix4& world,
             const LightSlots& lights);
    /// The batches so far; the builder is empty afterwards.
    std::vector<DrawBatch> take();

  private:
    /// Refers to the texture path of the first material of its batch (not copied per object).
    struct Key {
        const Mesh* mesh;
        Color color;
        std::string_view texture;
        float worldSize;
        float emission;
        bool mirrored;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    std::vector<DrawBatch> batches_;
    std::unordered_map<Key, std::size_t, KeyHash> index_;
    /// The entry of the last object's batch (entries stay put while the map grows).
    const std::pair<const Key, std::size_t>* last_ = nullptr;
};

/// A colour with each channel within [0, 1]; NaN counts as 0.
Color clampedColor(const Color& color);

}  // namespace engine
