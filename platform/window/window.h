#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/base/outcome.h"
#include "platform/math/int_vec2.h"
#include "platform/math/vec2.h"
#include "platform/window/window_settings.h"

struct SDL_Window;

namespace engine {

/// The game's window with its OpenGL 3.3 core context, on SDL. One at a time: it starts SDL's
/// video, events and game controllers and shuts them down when it goes. The context is
/// current on the calling thread from open() on; whatever uses GL (the renderer) must be
/// gone before the window.
class Window {
  public:
    /// Opens the window; fails with one line saying why (no display, no OpenGL 3.3 core).
    static Outcome<std::unique_ptr<Window>> open(const WindowSettings& settings);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    /// The window's inner size as pointer positions count it. Unit: pixels.
    Vec2 size() const;
    /// The size of the framebuffer drawn into (larger than size() on high-density screens).
    IntVec2 drawableSize() const;
    /// Shows the frame just drawn.
    void swapBuffers();
    /// Hides the pointer and holds it in the window, reporting only movement (mouse look).
    void setMouseCaptured(bool captured);
    /// Fills the screen at the desktop's resolution, or goes back to a window.
    void setFullscreen(bool fullscreen);
    /// The name of SDL's video driver, e.g. "x11", "wayland", "offscreen".
    const std::string& videoDriver() const { return driver_; }

  private:
    Window(SDL_Window* window, void* context, std::string driver)
        : window_(window), context_(context), driver_(std::move(driver)) {}

    SDL_Window* window_;
    void* context_;  ///< SDL_GLContext
    std::string driver_;
};

}  // namespace engine
