/*
 * Sorts drawn objects into batches that share mesh, look and mirroring. Each added object is
 * reduced to a key, the key leads through a hash map to a position in the batch list, and the
 * object's placement and lights are appended there. Taking the batches hands over the list and
 * resets the lookup state with it.
 */
#include "platform/graphics/draw_batches.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace engine {
namespace {

std::size_t mix(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

}  // namespace

Color clampedColor(const Color& color) {
    const auto channel = [](float value) {
        // Infinities also become 0, so positive infinity does not turn into 1.
        return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

std::size_t BatchBuilder::KeyHash::operator()(const Key& key) const {
    std::size_t hash = std::hash<const Mesh*>()(key.mesh);
    for (const float channel : {key.color.r, key.color.g, key.color.b, key.color.a}) {
        // + 0.0f: -0 and 0 are equal colours and must hash alike.
        hash = mix(hash, std::bit_cast<std::uint32_t>(channel + 0.0f));
    }
    // Hashes the characters and not their address, so equal paths held by different materials meet
    // in one batch.
    hash = mix(hash, std::hash<std::string_view>()(key.texture));
    hash = mix(hash, std::bit_cast<std::uint32_t>(key.worldSize + 0.0f));
    hash = mix(hash, std::bit_cast<std::uint32_t>(key.emission + 0.0f));
    return mix(hash, key.mirrored ? 1u : 0u);
}

void BatchBuilder::add(const Mesh& mesh, const Material& material, const Matrix4& world,
                       const LightSlots& lights) {
    const Key key{&mesh,
                  clampedColor(material.color),
                  material.texture,
                  material.worldSize,
                  material.emission,
                  world.linearDeterminant() < 0.0f};
    // Copies of one template mostly come one after the other: the batch of the last object
    // is found without hashing.
    if (last_ == nullptr || !(last_->first == key)) {
        // The current size is the position a new batch is about to take: with two batches present,
        // a new key maps to 2. For a known key the value is ignored and the stored position stays.
        auto [entry, added] = index_.try_emplace(key, batches_.size());
        if (added) {
            batches_.push_back(
                DrawBatch{&mesh,
                          Material{key.color, material.texture, key.worldSize, key.emission},
                          key.mirrored,
                          {}});
        }
        last_ = &*entry;
    }
    // The map holds positions because batches_ may move its elements as it grows, which would
    // invalidate pointers to them.
    batches_[last_->second].instances.push_back(DrawInstance{world, lights});
}

std::vector<DrawBatch> BatchBuilder::take() {
    // Has to be reset along with the map, since it points at an entry that clear() destroys and
    // the next add() would compare against it.
    last_ = nullptr;
    index_.clear();
    return std::exchange(batches_, {});
}

}  // namespace engine
