#include "platform/window/window.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {
namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;

Outcome<std::unique_ptr<Window>> failure(const std::string& message) {
    SDL_QuitSubSystem(kSubsystems);
    SDL_Quit();
    return Outcome<std::unique_ptr<Window>>::failure(message);
}

bool withoutDisplay(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

}  // namespace

Outcome<std::unique_ptr<Window>> Window::open(const WindowSettings& settings) {
#if defined(__SANITIZE_ADDRESS__)
    // SDL's D-Bus connection and the system's GL driver keep a few blocks to the end of the
    // process (the driver is even unloaded by then, so its blocks cannot be named). What they
    // make while the window opens is not ours to free; the leak check stays on for the rest.
    const __lsan::ScopedDisabler librariesKeepTheirOwn;
#endif
    // Mouse clicks that bring the window to the front count as clicks, as players expect.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Without a Wayland session SDL would still probe for one, and the Wayland library then
    // prints an error of its own; the player's own choice of driver stays untouched.
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((wayland == nullptr || *wayland == '\0') && std::getenv("SDL_VIDEODRIVER") == nullptr)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,offscreen");
    if (SDL_Init(kSubsystems) != 0)
        return failure(std::string("cannot open a window: ") + SDL_GetError());
    const char* name = SDL_GetCurrentVideoDriver();
    const std::string driver = name != nullptr ? name : "";
    if (withoutDisplay(driver) && !settings.allowWithoutDisplay) {
        return failure("no display to open a window on (video driver \"" + driver +
                       "\"); set DISPLAY or WAYLAND_DISPLAY, or run with --headless");
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (settings.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (settings.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_Window* window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.width, settings.height, flags);
    if (window == nullptr)
        return failure(std::string("cannot open a window: ") + SDL_GetError());
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        const std::string error = SDL_GetError();
        SDL_DestroyWindow(window);
        return failure("no OpenGL 3.3 core context: " + error);
    }
    if (settings.vsync) {
        // Adaptive vsync where the driver has it (a late frame tears rather than waiting).
        if (SDL_GL_SetSwapInterval(-1) != 0)
            SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    return std::unique_ptr<Window>(new Window(window, context, driver));
}

Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(kSubsystems);
    SDL_Quit();
}

Vec2 Window::size() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

IntVec2 Window::drawableSize() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return {width, height};
}

void Window::swapBuffers() {
    SDL_GL_SwapWindow(window_);
}

void Window::setMouseCaptured(bool captured) {
    SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
}

void Window::setFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

}  // namespace engine
