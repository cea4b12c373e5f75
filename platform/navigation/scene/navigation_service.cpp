#include "platform/navigation/scene/navigation_service.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/base/memory_prefetch.h"
#include "platform/core/engine.h"
#include "platform/core/ref_anchor.h"
#include "platform/navigation/scene/navigation_mover.h"
#include "platform/navigation/scene/volume_geometry.h"
#include "platform/physics/scene/character_capsule.h"
#include "platform/physics/scene/collision_volume.h"
#include "platform/physics/scene/physics_body.h"

namespace engine {
namespace {

/// Slower than this (world units per second) a mover keeps the way it faced.
constexpr float kTurningSpeed = 0.05f;

std::string describeBake(const NavigationBakeStats& stats) {
    char milliseconds[32];
    std::snprintf(milliseconds, sizeof milliseconds, "%.1f", stats.milliseconds);
    return "navigation surface baked: " + std::to_string(stats.polygonCount) + " polygons in " +
           std::to_string(stats.tileCount) + " tiles from " + std::to_string(stats.triangleCount) +
           " triangles in " + milliseconds + " ms";
}

/// Whether a volume is part of the level rather than of something that moves.
bool isStaticSolid(const CollisionVolume& volume) {
    if (volume.trigger || !volume.activeAndEnabled())
        return false;
    const SceneObject& object = volume.object();
    return object.findComponent<PhysicsBody>().empty() &&
           object.findComponent<CharacterCapsule>().empty() &&
           object.findComponentAbove<NavigationMover>().empty();
}

/// The turn about the vertical that points an object's forward (+z) along `heading`, a
/// direction on the ground `length` long (> 0). Built from the half-way vector, which needs
/// neither trigonometry nor a basis: every moving agent is turned this way every frame.
Rotation facingAlong(Vec3 heading, float length) {
    // (cross(+z, h), |h| + h.z) rotates +z onto h; (|h| - h.z, h.x) is the same turn, and
    // exact for headings pointing backwards, where |h| + h.z cancels. w is kept >= 0.
    const float sign = heading.x < 0.0f ? -1.0f : 1.0f;
    const float y = heading.z >= 0.0f ? heading.x : sign * (length - heading.z);
    const float w = heading.z >= 0.0f ? length + heading.z : sign * heading.x;
    const float norm = std::sqrt(y * y + w * w);
    return {0.0f, y / norm, 0.0f, w / norm};
}

}  // namespace

NavigationService::NavigationService(Engine& engine, NavigationBakeSettings settings)
    : engine_(engine),
      settings_(settings),
      crowd_(std::make_unique<Crowd>(surface_, &engine.log())) {}

NavigationService::~NavigationService() = default;

void NavigationService::onSceneLoaded(Scene&) {
    sceneStarting_ = false;
    if (std::exchange(bakedWhileStarting_, false)) {
        collectGeometry(collected_);
        if (collected_ == geometry_)
            return;
    }
    (void)bake();
}

void NavigationService::onSceneUnloading(Scene&) {
    sceneStarting_ = true;
    bakedWhileStarting_ = false;
    // The next scene starts as in a fresh engine. The old surface would catch its movers as
    // they are switched on, before its own bake, and an old crowd would hand them slots, turns
    // and a planning round in an order the old scene left: each of these steers them.
    for (const FollowedMover& followed : movers_) {
        NavigationMover* mover = followed.mover;
        mover->handle_ = {};
        mover->navigation_ = nullptr;
    }
    movers_.clear();
    surface_.clear();
    geometry_.clear();
    crowd_ = std::make_unique<Crowd>(surface_, &engine_.log());
}

void NavigationService::collectGeometry(NavigationGeometry& geometry) {
    geometry.clear();
    for (const Ref<CollisionVolume>& volume : engine_.findComponents<CollisionVolume>()) {
        if (!isStaticSolid(*volume))
            continue;
        if (!appendVolumeGeometry(*volume, geometry)) {
            engine_.log().warning("\"" + volume->object().path() + "\" " + volume->type().name() +
                                  " is left out of the navigation surface: its shape cannot be "
                                  "made or lies out of bounds");
        }
    }
}

Outcome<NavigationBakeStats> NavigationService::bake() {
    collectGeometry(geometry_);
    if (geometry_.empty()) {
        surface_.clear();
        return Outcome<NavigationBakeStats>::failure("the scene has no solid geometry to walk on");
    }
    auto baked = surface_.bake(geometry_, settings_);
    if (baked) {
        engine_.log().info(describeBake(baked.value()));
    } else {
        engine_.log().error("navigation bake failed: " + baked.error() +
                            "; the previous surface stays");
    }
    return baked;
}

Vec3 NavigationService::nearestPoint(Vec3 point, float maxDistance) {
    if (sceneStarting_ && !bakedWhileStarting_) {
        bakedWhileStarting_ = true;
        (void)bake();
    }
    return surface_.nearestPointOrSelf(point, maxDistance);
}

void NavigationService::collectBlockers() {
    blockers_.clear();
    for (const Ref<CharacterCapsule>& capsule : engine_.findComponents<CharacterCapsule>()) {
        if (!capsule->activeAndEnabled())
            continue;
        // As the physics builds the capsule: never shorter than its width.
        const float span = std::max(capsule->height(), 2.0f * capsule->radius);
        blockers_.push_back(
            {capsule->object().position() - Vec3::up() * (span * 0.5f), capsule->radius, span});
    }
    crowd_->setBlockers(blockers_);
}

void NavigationService::prefetchMoversAhead(std::size_t index, bool placements) const {
    // Asked for a few movers ahead, the waits for memory overlap instead of adding up.
    constexpr std::size_t kMoversAhead = 6;
    if (index + kMoversAhead >= movers_.size())
        return;
    const FollowedMover& ahead = movers_[index + kMoversAhead];
    prefetchObject(ahead.object);
    if (placements) {
        prefetchLine(&ahead.mover->heightAboveSurface);
        crowd_->prefetchPlacement(ahead.handle);
    } else if (ahead.bodyMemory != nullptr) {
        // With the head in front of it, which checking the body reads first.
        prefetchBytes(reinterpret_cast<const char*>(ahead.bodyMemory) - sizeof(RefAnchor),
                      sizeof(RefAnchor) + sizeof(PhysicsBody));
    }
}

void NavigationService::onLateFrame(float frameSeconds) {
    collectBlockers();
    // A script that put a mover's object somewhere puts the mover there; so does physics that
    // carried it and handed it back.
    for (std::size_t index = 0; index < movers_.size(); ++index) {
        prefetchMoversAhead(index, false);
        FollowedMover& followed = movers_[index];
        const SceneObject& object = *followed.object;
        const bool carried = followed.body.alive() && !followed.body->isKinematic() &&
                             followed.body->activeAndEnabled();
        if (!carried && (followed.carried || object.position() != followed.placed)) {
            crowd_->teleport(followed.handle,
                             object.position() - Vec3::up() * followed.mover->heightAboveSurface);
        }
        followed.carried = carried;
    }
    crowd_->update(frameSeconds);
    // Only objects whose mover moved or turns are written to; a crowd standing about costs
    // next to nothing.
    for (std::size_t index = 0; index < movers_.size(); ++index) {
        prefetchMoversAhead(index, true);
        FollowedMover& followed = movers_[index];
        if (followed.carried)
            continue;
        const auto walking = crowd_->placement(followed.handle);
        SceneObject& object = *followed.object;
        Vec3 at = object.position();
        if (walking) {
            const Vec3 placed = walking->position + Vec3::up() * followed.mover->heightAboveSurface;
            if (placed != at) {
                object.setPosition(placed);
                at = object.position();
            }
            const Vec3 heading{walking->velocity.x, 0.0f, walking->velocity.z};
            const float speed = heading.length();
            if (speed > kTurningSpeed)
                object.setRotation(facingAlong(heading, speed));
        }
        followed.placed = at;
    }
}

void NavigationService::attach(NavigationMover& mover) {
    CrowdAgentSettings settings;
    settings.position = mover.object().position() - Vec3::up() * mover.heightAboveSurface;
    settings.radius = mover.radius;
    settings.height = mover.height;
    settings.maxSpeed = mover.speed();
    settings.acceleration = mover.acceleration;
    if (const auto fault = settings.validationError())
        throw std::invalid_argument(*fault);
    mover.handle_ = crowd_->addAgent(settings);
    mover.navigation_ = this;
    Ref<PhysicsBody> body = mover.object().findComponent<PhysicsBody>();
    const PhysicsBody* bodyMemory = body.empty() ? nullptr : &body.get();
    movers_.push_back({&mover, &mover.object(), mover.handle_, std::move(body), bodyMemory,
                       mover.object().position(), false});
}

void NavigationService::detach(NavigationMover& mover) {
    crowd_->removeAgent(mover.handle_);
    mover.handle_ = {};
    mover.navigation_ = nullptr;
    std::erase_if(movers_, [&](const FollowedMover& followed) { return followed.mover == &mover; });
}

void addNavigationService(Engine& engine) {
    engine.addService(std::make_unique<NavigationService>(engine));
}

}  // namespace engine
