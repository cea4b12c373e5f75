#include "player/footsteps.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/scene/physics_service.h"
#include "platform/render/mesh_renderer.h"

namespace player {
namespace {

/// A move longer than this in one frame is a jump of the object (a respawn, a teleport),
/// not walking. Unit: world units.
constexpr float kLongestStride = 3.0f;

}  // namespace

void Footsteps::onStart() {
    emitter_ = object().findComponent<engine::SoundEmitter>();
    last_ = object().position();
}

bool Footsteps::isHard(const engine::SceneObject& floor) const {
    const engine::Ref<engine::MeshRenderer> look = floor.findComponent<engine::MeshRenderer>();
    if (look.empty() || look->shownMaterial().texture.empty())
        return false;
    for (const engine::AssetRef<engine::Material>& hard : hardFloors) {
        if (!hard.empty() && hard->texture == look->shownMaterial().texture)
            return true;
    }
    return false;
}

void Footsteps::onFrame() {
    const engine::Vec3 now = object().position();
    const engine::Vec3 moved{now.x - last_.x, 0.0f, now.z - last_.z};
    last_ = now;
    const float stride = moved.length();
    if (!(stride < kLongestStride))
        return;
    const auto floor = engine().service<engine::PhysicsService>().castRay(
        now, -engine::Vec3::up(), reach, engine::LayerMask::all().without(object().layer()));
    if (!floor)
        return;  // in the air
    covered_ += stride;
    if (!(stepLength > 0.0f) || covered_ < stepLength)
        return;
    covered_ = std::fmod(covered_, stepLength);

    const bool hard = isHard(floor->object.get());
    const auto& clips = hard ? hardSteps : softSteps;
    if (clips.empty())
        return;
    // On by one or two clips in turn: never the same clip twice in a row, and no plain loop
    // through the list that the ear would pick up.
    const std::size_t skip = clips.size() > 2 ? 1 + static_cast<std::size_t>(steps_ % 2) : 1;
    lastClip_ = (lastClip_ + skip) % clips.size();
    emitter_->playOverlapping(clips[lastClip_], volume);
    lastHard_ = hard;
    ++steps_;
}

}  // namespace player
