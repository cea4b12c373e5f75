#pragma once

#include <SDL.h>

#include <map>
#include <string_view>

#include "platform/core/service.h"
#include "platform/window/device_event_reader.h"

namespace engine {

class Engine;
class Window;

/// The window's part of the frame: at the input poll (step 1), before the input service
/// applies its queue, it reads SDL's events and passes them on: input events to the input
/// service (the user interface follows the input state, so recordings replay its clicks too),
/// a new size to the engine's screen size. It keeps the cursor lock in step with the game's request
/// (InputState::setCursorLocked): Escape or a lost focus frees a locked cursor, and the next
/// click into the window locks it again, unless the game is paused (the click is the pause
/// panel's).
///
/// Without an input service the events are dropped; a run driven by a script or a replay
/// ignores the devices anyway (the input service drops what is queued).
class WindowService : public Service {
  public:
    /// Before the input service (order 0), so what it queues applies in the same frame.
    static constexpr int kOrder = -20;

    /// `window` must outlive the service.
    WindowService(Engine& engine, Window& window);
    WindowService(const WindowService&) = delete;
    WindowService& operator=(const WindowService&) = delete;
    ~WindowService() override;

    std::string_view name() const override { return "window"; }
    int order() const override { return kOrder; }
    void onPollInput() override;

    /// The player asked to close the window.
    bool quitRequested() const { return quitRequested_; }

  private:
    void applyCursorRequest();
    void deliver(const DeviceReport& report);
    void setCursorLocked(bool locked);

    Engine& engine_;
    Window& window_;
    DeviceEventReader reader_;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    bool quitRequested_ = false;
};

}  // namespace engine
