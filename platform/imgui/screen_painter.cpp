/*
 * Paints one frame's flat layer per onRender call: it opens the canvas, paints the interface
 * shapes, then the debug overlay's shapes, and closes the canvas, which sends everything to the
 * framebuffer. Later shapes cover earlier ones, so the overlay's text lies over the interface.
 * Both sources are optional, and the canvas is opened and closed even when neither has anything to
 * show.
 */
#include "platform/imgui/screen_painter.h"

#include <utility>

#include "platform/core/engine.h"
#include "platform/debug_draw/debug_draw_list.h"
#include "platform/graphics/renderer.h"
#include "platform/image/image.h"
#include "platform/imgui/debug_overlay.h"
#include "platform/imgui/imgui_canvas.h"
#include "platform/ui/ui_service.h"
#include "platform/window/window.h"

namespace engine {

Outcome<std::unique_ptr<ScreenPainter>> ScreenPainter::create(Engine& engine, Renderer& renderer,
                                                              Window& window) {
    using Result = Outcome<std::unique_ptr<ScreenPainter>>;
    auto canvas = ImGuiCanvas::create();
    if (!canvas)
        return Result::failure(canvas.error());
    return std::unique_ptr<ScreenPainter>(
        new ScreenPainter(engine, renderer, window, std::move(canvas).value()));
}

ScreenPainter::ScreenPainter(Engine& engine, Renderer& renderer, Window& window,
                             std::unique_ptr<ImGuiCanvas> canvas)
    : engine_(engine), renderer_(renderer), window_(window), canvas_(std::move(canvas)) {}

// Defined here because the header only forward-declares ImGuiCanvas, and unique_ptr needs the
// complete type to delete it.
ScreenPainter::~ScreenPainter() = default;

void ScreenPainter::onRender() {
    const Vec2 screen = engine_.screenSize();
    const float seconds = engine_.time().frameTime();
    canvas_->begin(screen, window_.drawableSize(), seconds);
    // The pointer built here shares ownership with the sprite but points at the picture inside it,
    // so no pixels are copied.
    const auto textureOf = [this](const ScreenShape& shape) {
        // A sprite's picture lives as long as the sprite: the texture is cached for that long.
        return renderer_.pictureTexture(
            std::shared_ptr<const Image>(shape.picture, &shape.picture->picture));
    };
    if (const auto* ui = engine_.findService<UiService>()) {
        for (const ScreenShape& shape : shapesOf(ui->drawList()))
            canvas_->paint(shape, textureOf);
    }
    // A null list skips the overlay. The statistics are those of the renderer's last frame.
    if (const DebugDrawList* list = DebugDrawList::shownIn(engine_)) {
        for (const ScreenShape& shape :
             overlayShapesOf(engine_, *list, renderer_.lastFrameStats(), seconds, screen))
            canvas_->paint(shape, textureOf);
    }
    canvas_->end();
}

}  // namespace engine
