#include "platform/input/pointer_service.h"

#include <algorithm>
#include <cassert>

#include "platform/core/engine.h"
#include "platform/input/input_service.h"

namespace engine {

PointerService::PointerService(Engine& engine, std::unique_ptr<PointerPicker> picker)
    : engine_(engine), picker_(std::move(picker)) {
    assert(picker_ && "the pointer service needs a picker");
}

void PointerService::setPicker(std::unique_ptr<PointerPicker> picker) {
    assert(picker && "the pointer service needs a picker");
    picker_ = std::move(picker);
}

std::optional<Vec2> PointerService::pointerPoint() const {
    const InputService* input = engine_.findService<InputService>();
    if (input == nullptr)
        return std::nullopt;
    if (input->state().isCursorLocked())
        return engine_.screenSize() * 0.5f;
    if (!input->state().hasPointerPosition())
        return std::nullopt;
    return input->state().pointerPosition();
}

ObjectRef PointerService::findPointedAt() const {
    const std::optional<Vec2> point = pointerPoint();
    if (!point)
        return {};
    const Ref<Camera> camera = Camera::main(engine_);
    if (camera.empty())
        return {};
    const CameraRay ray = camera->rayThroughScreenPoint(*point, engine_.screenSize());
    const std::optional<PointerHit> hit = picker_->pick(engine_, ray, camera->farClip);
    return hit ? hit->object : ObjectRef();
}

void PointerService::onLateFrame(float) {
    pointedAt_ = findPointedAt();
    std::vector<ComponentRef> receivers;
    if (pointedAt_.alive() && pointedAt_->activeInHierarchy()) {
        for (std::size_t i = 0; i < pointedAt_->componentCount(); ++i) {
            const ComponentRef component = pointedAt_->componentAt(i);
            if (component->started() && component->activeAndEnabled())
                receivers.push_back(component);
        }
    }
    // Leaves first, so a handler that reacts to both sees the old object go before the new
    // one comes. These components may be switched off by now: the leave ends what the over
    // began, as a deactivation handler would.
    for (const ComponentRef& previous : receivers_) {
        if (previous.alive() &&
            std::find(receivers.begin(), receivers.end(), previous) == receivers.end()) {
            engine_.runGuarded(previous.get(), "pointer leave handler",
                               [&] { previous->onPointerLeave(); });
        }
    }
    for (const ComponentRef& receiver : receivers) {
        // An earlier handler may have switched it off or destroyed it.
        if (receiver.alive() && receiver->activeAndEnabled()) {
            engine_.runGuarded(receiver.get(), "pointer over handler",
                               [&] { receiver->onPointerOver(); });
        }
    }
    receivers_ = std::move(receivers);
}

}  // namespace engine
