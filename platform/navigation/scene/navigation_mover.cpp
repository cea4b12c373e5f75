/*
 * Passes a mover's calls on to the navigation service's crowd, naming its agent by handle_.
 * Activation has the service attach the mover, which sets navigation_ and handle_; until then, and
 * after detaching, calls change nothing in the crowd and queries give empty, zero or false.
 */
#include "platform/navigation/scene/navigation_mover.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/navigation/scene/navigation_service.h"

namespace engine {

void NavigationMover::onActivated() {
    engine().service<NavigationService>().attach(*this);
}

void NavigationMover::onDeactivated() {
    // Already null when the scene is unloading, as the service has by then let go of its movers,
    // or when attaching threw on invalid settings.
    if (navigation_ != nullptr)
        navigation_->detach(*this);
}

bool NavigationMover::setDestination(Vec3 target) {
    return navigation_ != nullptr && navigation_->crowd().setDestination(handle_, target);
}

std::optional<Vec3> NavigationMover::destination() const {
    if (navigation_ == nullptr)
        return std::nullopt;
    const auto state = navigation_->crowd().state(handle_);
    return state ? state->destination : std::nullopt;
}

void NavigationMover::stop() {
    if (navigation_ != nullptr)
        navigation_->crowd().stop(handle_);
}

void NavigationMover::setSpeed(float speed) {
    // Zero is accepted. The speed is stored even while the mover is off, and attaching then reads
    // it.
    if (!std::isfinite(speed) || speed < 0.0f)
        return;
    speed_ = speed;
    if (navigation_ != nullptr)
        navigation_->crowd().setMaxSpeed(handle_, speed);
}

std::optional<Vec3> NavigationMover::surfacePosition() const {
    return navigation_ == nullptr ? std::nullopt : navigation_->crowd().position(handle_);
}

Vec3 NavigationMover::velocity() const {
    if (navigation_ == nullptr)
        return Vec3::zero();
    const auto state = navigation_->crowd().state(handle_);
    return state ? state->velocity : Vec3::zero();
}

std::optional<float> NavigationMover::remainingDistance() const {
    return navigation_ == nullptr ? std::nullopt : navigation_->crowd().remainingDistance(handle_);
}

bool NavigationMover::onSurface() const {
    if (navigation_ == nullptr)
        return false;
    const auto state = navigation_->crowd().state(handle_);
    return state && state->onSurface;
}

}  // namespace engine
