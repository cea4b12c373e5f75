/*
 * Delivers one clip event in two passes over the animated object's components: the first gathers
 * those whose type has the operation, the second calls it on each one that is still alive by its
 * turn.
 */
#include "platform/animation/clip_event_call.h"

#include <cstdio>
#include <vector>

#include "platform/core/engine.h"

namespace engine {

void callClipEvent(const Component& animated, const ClipEvent& event, const std::string& clipPath) {
    const SceneObject& object = animated.object();
    // An operation may add or remove components here: collect the receivers first.
    std::vector<ComponentRef> receivers;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const ComponentRef component = object.componentAt(i);
        if (!component->destroyed() &&
            component->type().findOperation(event.operation) != nullptr) {
            receivers.push_back(component);
        }
    }
    if (receivers.empty()) {
        // Three significant digits, so 0.41666 prints as 0.417.
        char time[32];
        std::snprintf(time, sizeof time, "%.3g", static_cast<double>(event.time));
        animated.log().error("the animation event \"" + event.operation + "\" at " + time +
                             " s of \"" + clipPath + "\" has no receiver: no component of \"" +
                             object.path() + "\" has that operation");
        return;
    }
    // A component that an operation adds during this loop is not in the list, so it does not get
    // this event.
    for (const ComponentRef& receiver : receivers) {
        if (receiver.alive())
            animated.engine().callOperation(receiver.get(), event.operation, event.argument);
    }
}

}  // namespace engine
