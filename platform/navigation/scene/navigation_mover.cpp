#include "platform/navigation/scene/navigation_mover.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/navigation/scene/navigation_service.h"

namespace engine {

void NavigationMover::onActivated() {
    engine().service<NavigationService>().attach(*this);
}

void NavigationMover::onDeactivated() {
    if (NavigationService* navigation = engine().findService<NavigationService>())
        navigation->detach(*this);
}

bool NavigationMover::setDestination(Vec3 target) {
    NavigationService* navigation = engine().findService<NavigationService>();
    return navigation != nullptr && navigation->crowd().setDestination(handle_, target);
}

std::optional<Vec3> NavigationMover::destination() const {
    NavigationService* navigation = engine().findService<NavigationService>();
    if (navigation == nullptr)
        return std::nullopt;
    const auto state = navigation->crowd().state(handle_);
    return state ? state->destination : std::nullopt;
}

void NavigationMover::stop() {
    if (NavigationService* navigation = engine().findService<NavigationService>())
        navigation->crowd().stop(handle_);
}

void NavigationMover::setSpeed(float speed) {
    if (!std::isfinite(speed) || speed < 0.0f)
        return;
    speed_ = speed;
    if (NavigationService* navigation = engine().findService<NavigationService>())
        navigation->crowd().setMaxSpeed(handle_, speed);
}

std::optional<Vec3> NavigationMover::surfacePosition() const {
    NavigationService* navigation = engine().findService<NavigationService>();
    return navigation == nullptr ? std::nullopt : navigation->crowd().position(handle_);
}

Vec3 NavigationMover::velocity() const {
    NavigationService* navigation = engine().findService<NavigationService>();
    if (navigation == nullptr)
        return Vec3::zero();
    const auto state = navigation->crowd().state(handle_);
    return state ? state->velocity : Vec3::zero();
}

std::optional<float> NavigationMover::remainingDistance() const {
    NavigationService* navigation = engine().findService<NavigationService>();
    return navigation == nullptr ? std::nullopt : navigation->crowd().remainingDistance(handle_);
}

bool NavigationMover::onSurface() const {
    NavigationService* navigation = engine().findService<NavigationService>();
    if (navigation == nullptr)
        return false;
    const auto state = navigation->crowd().state(handle_);
    return state && state->onSurface;
}

}  // namespace engine
