/*
 * Flashes an object looked up by name. Pointer events pick the target and start or stop the
 * FlashObject sequence, which steps the colour channels at intervals, while onFrame writes them to
 * the material.
 */
#include "game/selected_flash.h"

#include "game/casting_to_object.h"
#include "platform/core/engine.h"
#include "platform/render/color.h"
#include "platform/render/mesh_renderer.h"

namespace game {
namespace {

/// The low 8 bits of a channel: its value modulo 256.
std::uint8_t lowByte(std::int32_t channel) {
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(channel) & 0xFFu);
}

}  // namespace

void SelectedFlash::onPointerOver() {
    const std::string& name = CastingToObject::selectedObject(engine());
    selectedObject = name.empty() ? engine::ObjectRef() : engine().findObject(name);
    lookAtObject = true;
    // The flag keeps repeated pointer events from starting a second sequence.
    if (!startedFlashing) {
        startedFlashing = true;
        startSequence(FlashObject(), "FlashObject");
    }
}

void SelectedFlash::onFrame() {
    if (lookAtObject)
        tint(redCol, greenCol, blueCol);
}

void SelectedFlash::onPointerLeave() {
    lookAtObject = false;
    startedFlashing = false;
    // The loop tests lookAtObject only after its wait, so without this a quick return of the
    // pointer would leave two sequences stepping.
    stopSequence("FlashObject");
    tint(255, 255, 255);
}

void SelectedFlash::tint(std::int32_t red, std::int32_t green, std::int32_t blue) {
    if (!selectedObject.alive())
        return;
    selectedObject->findComponent<engine::MeshRenderer>()->material().color =
        engine::Color::fromBytes(lowByte(red), lowByte(green), lowByte(blue));
}

engine::Sequence SelectedFlash::FlashObject() {
    while (lookAtObject) {
        co_await engine::waitSeconds(kFlashStepSeconds);
        flashStep();
    }
}

void SelectedFlash::flashStep() {
    if (flashingIn) {
        // At 25 the turn already steps up to 50, while at 250 it only flips the direction, so 250
        // lasts one step longer.
        if (blueCol <= 30) {
            flashingIn = false;
            blueCol += 25;
            greenCol += 1;
        } else {
            blueCol -= 25;
            greenCol -= 1;
        }
    } else if (blueCol >= 250) {
        flashingIn = true;
    } else {
        blueCol += 25;
        greenCol += 1;
    }
}

}  // namespace game
