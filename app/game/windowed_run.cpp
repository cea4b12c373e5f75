/*
 * Joins a window to an engine run. The window is opened first, then attach adds the drawing and
 * window services to the engine, and after that each frame is allowed, timed and finished here.
 * The window belongs to this object and the services to the engine, so the pointers kept to the
 * services are good only while the engine lives. finishFrame needs a successful attach before it,
 * because it uses the renderer without checking.
 */
#include "app/game/windowed_run.h"

#include <string>
#include <utility>

#include "platform/core/engine.h"
#include "platform/debug_draw/debug_draw_list.h"
#include "platform/graphics/renderer.h"
#include "platform/image/image_file.h"
#include "platform/imgui/debug_overlay.h"
#include "platform/imgui/screen_painter.h"
#include "platform/settings/settings_service.h"
#include "platform/window/window.h"
#include "platform/window/window_service.h"

namespace game_app {

engine::Outcome<std::unique_ptr<WindowedRun>> WindowedRun::open(
    const WindowedRunSettings& settings) {
    using Result = engine::Outcome<std::unique_ptr<WindowedRun>>;
    auto window = engine::Window::open(settings.window);
    if (!window)
        return Result::failure(window.error());
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<WindowedRun>(new WindowedRun(settings, std::move(window).value()));
}

WindowedRun::WindowedRun(WindowedRunSettings settings, std::unique_ptr<engine::Window> window)
    : settings_(std::move(settings)), window_(std::move(window)) {}

// Defined here because the header only forward-declares engine::Window, and destroying the
// unique_ptr needs the full type.
WindowedRun::~WindowedRun() = default;

// Call once, before the first frame. The renderer comes first because the painter and the overlay
// both draw through it. Services added before a failure stay with the engine.
engine::Outcome<void> WindowedRun::attach(engine::Engine& engine) {
    auto renderer = engine::Renderer::create(engine);
    if (!renderer)
        return engine::Outcome<void>::failure(renderer.error());
    renderer_ = &engine.addService(std::move(renderer).value());
    service_ = &engine.addService(std::make_unique<engine::WindowService>(engine, *window_));
    // The interface and the F3 overlay are drawn over the scene.
    auto painter = engine::ScreenPainter::create(engine, *renderer_, *window_);
    if (!painter)
        return engine::Outcome<void>::failure(painter.error());
    engine.addService(std::move(painter).value());
    auto& debugList = engine.addService(std::make_unique<engine::DebugDrawList>());
    engine.addService(std::make_unique<engine::DebugOverlay>(
        engine, debugList,
        [renderer = renderer_](const auto& lines) { renderer->addOverlayLines(lines); }));
    // The player's fullscreen setting holds for play (--fullscreen forces it on); a
    // screenshot keeps the size it was asked for.
    if (auto* settings = engine.findService<engine::SettingsService>();
        settings != nullptr && !settings_.screenshot) {
        if (settings->current().fullscreen && !settings_.window.fullscreen)
            window_->setFullscreen(true);
        // Holds a bare window pointer, which stays valid because the window must outlive the
        // engine and its services.
        settings->addChangeListener([window = window_.get()](const engine::PlayerSettings& now) {
            window->setFullscreen(now.fullscreen);
        });
    }
    const engine::IntVec2 drawable = window_->drawableSize();
    renderer_->setTargetSize(drawable.x, drawable.y);
    engine.log().info("window of " + std::to_string(drawable.x) + " x " +
                      std::to_string(drawable.y) + " pixels on " + window_->videoDriver() + ", " +
                      renderer_->deviceName());
    return engine::Outcome<void>::success();
}

// With a count of 3, frames 0, 1 and 2 run and 3 is refused; a count of 0 runs none. Before attach
// there is no window service to ask, so only the count decides.
bool WindowedRun::wantsFrame(std::int64_t frame) const {
    if (service_ != nullptr && service_->quitRequested())
        return false;
    return !settings_.frames || frame < *settings_.frames;
}

// Call once per frame, as each call restarts the measurement. Calls at 0, 16 and 33 ms return
// firstFrame, 0.016 and 0.017; only the last two, being measured, enter the summary.
float WindowedRun::realFrameSeconds(float firstFrame) {
    const auto now = std::chrono::steady_clock::now();
    const std::optional<std::chrono::steady_clock::time_point> last =
        std::exchange(lastFrame_, now);
    if (!last)
        return firstFrame;
    const float seconds = std::chrono::duration<float>(now - *last).count();
    frameTimes_.add(seconds);
    return seconds;
}

engine::Outcome<void> WindowedRun::finishFrame(std::int64_t frame) {
    // The drawable may have changed size in this frame's poll; the next frame draws at it.
    const engine::IntVec2 drawable = window_->drawableSize();
    // Frames count from 0, so with 600 frames the last is 599. Without a frame count this stays
    // false.
    const bool lastFrame = settings_.frames && frame + 1 == *settings_.frames;
    engine::Outcome<void> written = engine::Outcome<void>::success();
    // The picture is read before the swap and the new target size, while it is still the current
    // frame. A failed write is kept for the return, so the frame is shown all the same.
    if (lastFrame && settings_.screenshot) {
        if (auto problem = engine::writePng(*settings_.screenshot, renderer_->readFrame()))
            written = engine::Outcome<void>::failure(*problem);
    }
    window_->swapBuffers();
    renderer_->setTargetSize(drawable.x, drawable.y);
    return written;
}

}  // namespace game_app
