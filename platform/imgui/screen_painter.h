#pragma once

#include <memory>
#include <string_view>

#include "platform/base/outcome.h"
#include "platform/core/service.h"

namespace engine {

class Engine;
class ImGuiCanvas;
class Renderer;
class Window;

/// Paints the flat layer of every windowed frame over the 3D scene, through Dear ImGui: the
/// user interface's elements as UiService lays them out (see shapesOf), then the debug
/// overlay's text while it shows. It only draws; the user interface hits and clicks its
/// elements itself.
class ScreenPainter : public Service {
  public:
    /// After the renderer, so the interface lies on top of the scene.
    static constexpr int kOrder = 60;

    /// Fails, with a message, when Dear ImGui's OpenGL back end cannot start. `renderer` and
    /// `window` must outlive the painter.
    static Outcome<std::unique_ptr<ScreenPainter>> create(Engine& engine, Renderer& renderer,
                                                          Window& window);
    ScreenPainter(const ScreenPainter&) = delete;
    ScreenPainter& operator=(const ScreenPainter&) = delete;
    ~ScreenPainter() override;

    std::string_view name() const override { return "screen painter"; }
    int order() const override { return kOrder; }
    void onRender() override;

  private:
    ScreenPainter(Engine& engine, Renderer& renderer, Window& window,
                  std::unique_ptr<ImGuiCanvas> canvas);

    Engine& engine_;
    Renderer& renderer_;
    Window& window_;
    std::unique_ptr<ImGuiCanvas> canvas_;
};

}  // namespace engine
