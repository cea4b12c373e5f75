#include "platform/input/input_services.h"

#include <memory>

#include "platform/core/engine.h"
#include "platform/input/input_service.h"
#include "platform/input/pointer_service.h"
#include "platform/input/render_bounds_picker.h"

namespace engine {

void addInputServices(Engine& engine) {
    engine.addService(std::make_unique<InputService>(engine.time()));
    engine.addService(
        std::make_unique<PointerService>(engine, std::make_unique<RenderBoundsPicker>()));
}

}  // namespace engine
