#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/game/frame_time_summary.h"
#include "platform/base/outcome.h"
#include "platform/window/window_settings.h"

namespace engine {
class Engine;
class Renderer;
class Window;
class WindowService;
}  // namespace engine

namespace game_app {

/// How a windowed run goes, from the command line.
struct WindowedRunSettings {
    engine::WindowSettings window;
    /// Write the last frame as a PNG here, then stop.
    std::optional<std::filesystem::path> screenshot;
    /// Stop after this many frames; none: when the player closes the window.
    std::optional<std::int64_t> frames;
    /// Frames last this long (replays, scripts, screenshots); none: as long as they really
    /// took, which is what play needs.
    bool fixedFrameTime = false;
};

/// The window's side of a run of `game` without --headless: the window opened before the
/// engine (and so closed after it, when nothing draws any more), the renderer and the window
/// service added to the engine, real frame times, showing each frame, and the screenshot.
class WindowedRun {
  public:
    /// Opens the window; the message of a failure is one line (no display, no OpenGL 3.3).
    static engine::Outcome<std::unique_ptr<WindowedRun>> open(const WindowedRunSettings& settings);
    WindowedRun(const WindowedRun&) = delete;
    WindowedRun& operator=(const WindowedRun&) = delete;
    ~WindowedRun();

    /// Adds the window service, the renderer, the interface painter and the debug overlay to
    /// `engine`, which must go before this run.
    engine::Outcome<void> attach(engine::Engine& engine);
    /// Whether frame `frame` (from 0) is to run: not once the window was closed, nor past the
    /// frame count.
    bool wantsFrame(std::int64_t frame) const;
    /// The length of the coming frame when frames take real time: the time since the previous
    /// one began (the first counts as `firstFrame`). Unit: s.
    float realFrameSeconds(float firstFrame);
    /// After frame `frame` ran (and drew): writes the screenshot if this was the last frame,
    /// then shows the frame.
    engine::Outcome<void> finishFrame(std::int64_t frame);
    /// The real frame times so far, for the log at the end of the run; empty when frames did
    /// not take real time.
    std::string frameTimeSummary() const { return frameTimes_.text(); }

  private:
    WindowedRun(WindowedRunSettings settings, std::unique_ptr<engine::Window> window);

    WindowedRunSettings settings_;
    std::unique_ptr<engine::Window> window_;
    engine::Renderer* renderer_ = nullptr;      ///< owned by the engine
    engine::WindowService* service_ = nullptr;  ///< owned by the engine
    std::optional<std::chrono::steady_clock::time_point> lastFrame_;
    FrameTimeSummary frameTimes_;
};

}  // namespace game_app
