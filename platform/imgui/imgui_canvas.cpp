#include "platform/imgui/imgui_canvas.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {
namespace {

/// The built-in font is drawn from an atlas of this size and scaled to each label's size, so
/// large labels stay sharp enough. Unit: pixels.
constexpr float kFontAtlasPixels = 26.0f;

ImU32 packed(const Color& color) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, color.a));
}

ImVec2 at(Vec2 point) {
    return {point.x, point.y};
}

#if defined(__SANITIZE_ADDRESS__)
// Mesa's software driver keeps blocks it makes for the back end's shaders and draws to the
// end of the process, unloaded by then so they cannot even be named. Only the back end's GL
// calls run unchecked; ImGui's own allocations stay checked.
using DriverKeepsItsOwn = __lsan::ScopedDisabler;
#else
struct DriverKeepsItsOwn {};
#endif

}  // namespace

Outcome<std::unique_ptr<ImGuiCanvas>> ImGuiCanvas::create() {
    using Result = Outcome<std::unique_ptr<ImGuiCanvas>>;
    IMGUI_CHECKVERSION();
    ImGuiContext* context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no windows whose places could be remembered
    io.LogFilename = nullptr;
    ImFontConfig font;
    font.SizePixels = kFontAtlasPixels;
    io.Fonts->AddFontDefault(&font);
    bool started = false;
    {
        [[maybe_unused]] const DriverKeepsItsOwn driver;
        started = ImGui_ImplOpenGL3_Init("#version 330 core");
    }
    if (!started) {
        ImGui::DestroyContext(context);
        return Result::failure("the interface painter could not load OpenGL 3.3");
    }
    return std::unique_ptr<ImGuiCanvas>(new ImGuiCanvas(context));
}

ImGuiCanvas::~ImGuiCanvas() {
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context_);
}

void ImGuiCanvas::begin(Vec2 screen, IntVec2 framebuffer, float seconds) {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(std::max(screen.x, 1.0f), std::max(screen.y, 1.0f));
    io.DisplayFramebufferScale = ImVec2(static_cast<float>(framebuffer.x) / io.DisplaySize.x,
                                        static_cast<float>(framebuffer.y) / io.DisplaySize.y);
    io.DeltaTime = std::max(seconds, 1e-4f);  // ImGui refuses a frame of no time
    {
        [[maybe_unused]] const DriverKeepsItsOwn driver;  // the first frame uploads the font atlas
        ImGui_ImplOpenGL3_NewFrame();
    }
    ImGui::NewFrame();
    list_ = ImGui::GetBackgroundDrawList();
}

void ImGuiCanvas::paint(const ScreenShape& shape,
                        const std::function<std::uint32_t(const ScreenShape&)>& textureOf) {
    using Kind = ScreenShape::Kind;
    const ImVec2 min = at(shape.rect.min);
    const ImVec2 max = at(shape.rect.max);
    const ImU32 color = packed(shape.color);
    const Vec2 centre = shape.rect.center();
    const float radius = std::min(shape.rect.size().x, shape.rect.size().y) * 0.5f;
    switch (shape.kind) {
        case Kind::fill:
            list_->AddRectFilled(min, max, color);
            break;
        case Kind::outline:
            list_->AddRect(min, max, color, 0.0f, 0, shape.size);
            break;
        case Kind::disc:
            list_->AddCircleFilled(at(centre), radius, color);
            break;
        case Kind::ring:
            list_->AddCircle(at(centre), radius, color, 0, shape.size);
            break;
        case Kind::text: {
            ImFont* font = ImGui::GetFont();
            const float size = std::max(shape.size, 1.0f);
            const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, shape.text.c_str());
            const ImVec2 from(min.x + (max.x - min.x - extent.x) * shape.align,
                              centre.y - extent.y * 0.5f);
            list_->AddText(font, size, from, color, shape.text.c_str());
            break;
        }
        case Kind::picture: {
            // Rows are uploaded bottom first, so the picture's top is at v = 1.
            const auto texture = static_cast<std::uintptr_t>(textureOf(shape));
            list_->AddImage(reinterpret_cast<ImTextureID>(texture), min, max, ImVec2(0, 1),
                            ImVec2(1, 0), color);
            break;
        }
    }
}

void ImGuiCanvas::end() {
    ImGui::SetCurrentContext(context_);
    ImGui::Render();
    [[maybe_unused]] const DriverKeepsItsOwn driver;
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    list_ = nullptr;
}

}  // namespace engine
