#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// How a window opens. Validated where it enters (the command line).
struct WindowSettings {
    std::string title = "Gloomcrawl";
    /// Unit: pixels. A fullscreen window takes the desktop's size instead.
    std::int32_t width = 1280;
    std::int32_t height = 720;
    /// Fullscreen at the desktop's resolution (no mode change), else a window.
    bool fullscreen = false;
    bool resizable = true;
    /// Wait for the display's refresh when swapping (no tearing, no wasted frames).
    bool vsync = true;
    /// Not shown on the desktop (screenshots, benchmarks).
    bool hidden = false;
    /// Accept a context without any display (SDL's offscreen driver): right for screenshots
    /// and benchmarks, wrong for play, where nobody would see the window.
    bool allowWithoutDisplay = false;
};

}  // namespace engine
