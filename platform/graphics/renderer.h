#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/outcome.h"
#include "platform/core/service.h"
#include "platform/graphics/frame_plan.h"
#include "platform/graphics/frame_stats.h"
#include "platform/image/image.h"

namespace engine {

class Engine;

/// The engine's forward renderer on OpenGL 3.3 core: at step 7 of every frame it draws the
/// active scene as the main camera (the enabled camera with the highest draw order) sees it.
///
/// Per frame: the scene is read into a FramePlan (no GL); mesh renderers are grouped by
/// (mesh, material) and each group is one instanced draw call, every instance carrying its
/// placement and the up to eight lights chosen for it; all lights of the view sit in one
/// uniform block; then all line renderers go in one more call. Shading is in linear terms:
/// ambient plus Lambert diffuse with a smooth falloff to each light's range.
///
/// Needs a current OpenGL 3.3 core context (the window makes one) for its whole life,
/// destruction included. Does not swap buffers: whoever owns the window does, after the
/// frame (and after reading it back for a screenshot).
class Renderer : public Service {
  public:
    /// Draws after the services of order 0 (a user interface drawn on top comes later still).
    static constexpr int kOrder = 50;

    /// Fails, with a message, without an OpenGL 3.3 context or when the shaders do not build.
    static Outcome<std::unique_ptr<Renderer>> create(Engine& engine);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer() override;

    std::string_view name() const override { return "renderer"; }
    int order() const override { return kOrder; }
    void onRender() override;

    /// The size of the framebuffer drawn into. Unit: pixels; negative counts as 0.
    void setTargetSize(std::int32_t width, std::int32_t height);
    /// Draws one frame of the active scene now, as onRender does.
    void drawFrame();
    /// Waits until the GPU has drawn everything asked of it (for measuring).
    void finish() const;
    /// The pixels of the frame just drawn (before the buffers are swapped), top row first.
    Image readFrame() const;
    const FrameStats& lastFrameStats() const { return stats_; }
    /// Lines drawn in the next frame only, beside the scene's line renderers (the debug
    /// overlay's view cones and volumes).
    void addOverlayLines(const std::vector<LineSegment>& lines);
    /// The OpenGL texture name of a picture drawn flat on the screen (a user-interface
    /// sprite), uploaded at its first use and kept while the picture lives.
    std::uint32_t pictureTexture(const std::shared_ptr<const Image>& picture);
    /// The OpenGL version and device in the driver's words, for the log.
    std::string deviceName() const;

  private:
    /// The GL objects, kept out of this header so that its users see no OpenGL.
    struct Gl;

    Renderer(Engine& engine, std::unique_ptr<Gl> gl);

    void uploadLights(const FramePlan& plan);
    void drawBatches(const FramePlan& plan);
    void drawLines(const FramePlan& plan);

    Engine& engine_;
    std::unique_ptr<Gl> gl_;
    std::int32_t width_ = 1;
    std::int32_t height_ = 1;
    FramePlanner planner_;
    FrameStats stats_;
    std::vector<LineSegment> overlayLines_;
};

}  // namespace engine
