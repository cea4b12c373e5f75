/*
 * Builds a table of actions, each with its label, usual key and the component field it sets, and
 * adds them in table order.
 */
#include "player/player_key_actions.h"

#include "platform/input/key_bindings.h"

namespace player {

void addPlayerKeyActions(engine::KeyBindings& bindings) {
    using engine::Key;
    // The strings must match the component and field names exactly, such as the lower-case k in
    // crouchkey. The keys repeat defaults like those in ResizePlayer, so change both together.
    const engine::KeyAction actions[] = {
        {"Attack", Key::Mouse0, {{"PlayerExample", "attackKey"}}},
        {"Fire", Key::Mouse1, {{"RayGunTrigger", "fireKey"}}},
        {"Lean left", Key::Q, {{"leaning", "leanLeftKey"}}},
        {"Lean right", Key::E, {{"leaning", "leanRightKey"}}},
        {"Crouch", Key::C, {{"Crouch", "crouchkey"}}},
        {"Climb", Key::E, {{"ClimbUp", "climbKey"}}},
        {"Hook", Key::Q, {{"GrapplingHook", "hookKey"}}},
        {"Release hook", Key::Space, {{"GrapplingHook", "releaseKey"}}},
        {"Shrink", Key::B, {{"ResizePlayer", "shrinkKey"}}},
        {"Grow", Key::V, {{"ResizePlayer", "growKey"}}},
        {"Grow more", Key::C, {{"ResizePlayer", "growMoreKey"}}},
    };
    for (const engine::KeyAction& action : actions)
        bindings.addAction(action);
}

}  // namespace player
