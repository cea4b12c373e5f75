#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/base/outcome.h"
#include "platform/imgui/screen_shapes.h"
#include "platform/math/int_vec2.h"
#include "platform/math/vec2.h"

struct ImGuiContext;
struct ImDrawList;

namespace engine {

/// A Dear ImGui context with its OpenGL 3 back end, used only to paint flat shapes and text
/// over the frame: no windows and no input of its own (the engine's user interface hits and
/// clicks its elements itself, so headless and windowed runs behave the same). Needs the
/// window's OpenGL context current for its whole life.
class ImGuiCanvas {
  public:
    /// Fails when the back end cannot load OpenGL or build its shaders.
    static Outcome<std::unique_ptr<ImGuiCanvas>> create();
    ImGuiCanvas(const ImGuiCanvas&) = delete;
    ImGuiCanvas& operator=(const ImGuiCanvas&) = delete;
    ~ImGuiCanvas();

    /// Starts painting a frame whose interface measures `screen` pixels on a framebuffer of
    /// `framebuffer` pixels; `seconds` is the frame's length.
    void begin(Vec2 screen, IntVec2 framebuffer, float seconds);
    /// Paints `shape`; a picture's texture comes from `textureOf`.
    void paint(const ScreenShape& shape,
               const std::function<std::uint32_t(const ScreenShape&)>& textureOf);
    /// Draws everything painted since begin() into the current framebuffer.
    void end();

  private:
    explicit ImGuiCanvas(ImGuiContext* context) : context_(context) {}

    ImGuiContext* context_;
    ImDrawList* list_ = nullptr;  ///< this frame's, between begin() and end()
};

}  // namespace engine
