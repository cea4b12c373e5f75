/*
 * Passes a component's requests on to its object and the engine, which hold the clock, the log,
 * the delayed calls and the running sequences. Most members follow object_ without a check, and it
 * is null during construction, so a component's constructor must not call them.
 */
#include "platform/core/component.h"

#include "platform/core/component_type.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace engine {

ComponentRef Component::ref() const {
    return ComponentRef(const_cast<Component*>(this));
}

ObjectRef Component::objectRef() const {
    return object_->ref();
}

Engine& Component::engine() const {
    return object_->engine();
}

Log& Component::log() const {
    return engine().log();
}

float Component::frameTime() const {
    return engine().time().frameTime();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    // Set before the refresh, so that activeAndEnabled already gives the new answer while the
    // engine works on it.
    enabled_ = enabled;
    engine().refreshActivation(*this);
}

bool Component::activeAndEnabled() const {
    return enabled_ && !destroyed_ && object_->activeInHierarchy();
}

void Component::callAfter(std::string_view operation, float delaySeconds) {
    const OperationInfo* found = type_->findOperation(operation);
    // An operation that takes an argument is treated like an unknown name, since a delayed call
    // has no value to pass.
    if (found == nullptr || found->argument != ArgumentKind::none) {
        log().error(type_->name() + " on \"" + object_->path() + "\" has no operation \"" +
                    std::string(operation) + "\" without arguments to call later");
        return;
    }
    engine().delayedCalls_.schedule(*this, *found, delaySeconds);
}

SequenceId Component::startSequence(Sequence sequence, std::string_view name) {
    return engine().sequences_.start(*this, std::move(sequence), name);
}

SequenceId Component::startSequence(std::string_view name) {
    const SequenceInfo* found = type_->findSequence(name);
    if (found == nullptr) {
        log().error(type_->name() + " on \"" + object_->path() + "\" has no sequence \"" +
                    std::string(name) + "\" to start");
        return 0;
    }
    // The description makes a sequence for this component, and the other overload starts it under
    // the same name, so stopSequence can find it.
    return startSequence(found->make(*this), name);
}

void Component::stopSequence(SequenceId id) {
    engine().sequences_.stop(id);
}

void Component::stopSequence(std::string_view name) {
    engine().sequences_.stop(*this, name);
}

void Component::stopAllSequences() {
    engine().sequences_.stopAll(*this);
}

}  // namespace engine
