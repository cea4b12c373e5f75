/*
 * Copies an object's position to three float preferences and back.
 */
#include "game/save_pos.h"

#include "game/preference_keys.h"
#include "platform/core/engine.h"

namespace game {

void SavePos::SavePosition() {
    const engine::Vec3 position = object().position();
    engine::PreferenceStore& store = engine().preferences();
    // The keys name no scene or object, so every SavePos shares one saved position and the last
    // save wins.
    store.setFloat(keys::kPlayerX, position.x);
    store.setFloat(keys::kPlayerY, position.y);
    store.setFloat(keys::kPlayerZ, position.z);
}

void SavePos::LoadPosition() {
    const engine::PreferenceStore& store = engine().preferences();
    object().setPosition({store.getFloat(keys::kPlayerX), store.getFloat(keys::kPlayerY),
                          store.getFloat(keys::kPlayerZ)});
}

}  // namespace game
