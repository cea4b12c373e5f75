#pragma once

namespace engine {

class Engine;

/// Adds the engine's input to `engine`: the InputService (devices or a script, at step 1)
/// and the PointerService (pointer over and leave at step 6, picking by render bounds).
/// Every run adds them, headless or windowed, so components can count on them.
void addInputServices(Engine& engine);

}  // namespace engine
