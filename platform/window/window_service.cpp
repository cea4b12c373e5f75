/*
 * Once per input poll this first brings the cursor lock in line with the game's request, then
 * drains SDL's event queue through the reader into one report, and finally acts on that report.
 * The lock lives in both the window and the reader, so changes go through setCursorLocked to keep
 * the two agreeing. Opened controllers are kept by instance id until they are removed or the
 * service is destroyed.
 */
#include "platform/window/window_service.h"

#include "platform/core/engine.h"
#include "platform/input/input_service.h"
#include "platform/window/window.h"

namespace engine {

WindowService::WindowService(Engine& engine, Window& window)
    : engine_(engine), window_(window), reader_(window.size()) {
    engine_.setScreenSize(window.size());
    // Controllers plugged in before the window opened come as "added" events too.
}

WindowService::~WindowService() {
    for (const auto& [id, controller] : controllers_)
        SDL_GameControllerClose(controller);
}

void WindowService::onPollInput() {
    applyCursorRequest();
    DeviceReport report;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
        reader_.read(event, report);
    reader_.endPoll(engine_.time().frameTime(), report);
    deliver(report);
}

void WindowService::setCursorLocked(bool locked) {
    window_.setMouseCaptured(locked);
    reader_.setCursorLocked(locked);
}

void WindowService::applyCursorRequest() {
    auto* input = engine_.findService<InputService>();
    // Without an input service nothing can ask for the lock, so a locked cursor is released.
    const bool wanted = input != nullptr && input->state().isCursorLocked();
    if (wanted == reader_.cursorLocked())
        return;
    setCursorLocked(wanted);
    if (wanted) {
        // A locked cursor sits in the middle of the screen, where the crosshair is.
        const Vec2 middle = window_.size() * 0.5f;
        // input cannot be null here, since wanted is true only when the service was found.
        input->queue(PointerPositionEvent{middle.x, middle.y});
    }
}

void WindowService::deliver(const DeviceReport& report) {
    if (report.quit)
        quitRequested_ = true;
    for (const int device : report.controllersAdded) {
        if (SDL_GameController* controller = SDL_GameControllerOpen(device)) {
            const SDL_JoystickID id =
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            // SDL counts opens of the same controller, so closing the duplicate leaves the stored
            // handle valid.
            if (!controllers_.emplace(id, controller).second)
                SDL_GameControllerClose(controller);  // already open
        }
    }
    for (const SDL_JoystickID id : report.controllersRemoved) {
        if (const auto found = controllers_.find(id); found != controllers_.end()) {
            SDL_GameControllerClose(found->second);
            controllers_.erase(found);
        }
    }
    if (report.resizedTo)
        engine_.setScreenSize(*report.resizedTo);
    // While the game is paused a click works the pause panel; going on locks the cursor again.
    const bool resumed = report.cursorResumed && !engine_.paused() && !engine_.pauseRequested();
    if (report.cursorFreed)
        setCursorLocked(false);
    if (resumed)
        setCursorLocked(true);

    if (auto* input = engine_.findService<InputService>()) {
        for (const InputEvent& event : report.input)
            input->queue(event);
        // The input state must learn of the release too, or applyCursorRequest would still see a
        // lock wanted at the next poll and take the cursor back.
        if (report.cursorFreed)
            input->queue(CursorLockEvent{false});
        if (resumed) {
            const Vec2 middle = window_.size() * 0.5f;
            input->queue(CursorLockEvent{true});
            input->queue(PointerPositionEvent{middle.x, middle.y});
        }
    }
}

}  // namespace engine
