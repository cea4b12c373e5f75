#pragma once

#include <cstddef>

#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/math/vec3.h"
#include "platform/render/color.h"

namespace engine {

/// A straight line between two world points (a rope, a beam). Shown while enabled.
///
/// Fields: "start", "end" (Vec3, world), "width" (float, world units), "color".
class LineRenderer : public Component {
  public:
    static constexpr std::size_t kPointCount = 2;

    /// Point 0 or 1; other indexes throw std::out_of_range.
    Vec3 point(std::size_t index) const;
    void setPoint(std::size_t index, Vec3 position);

    float width = 0.05f;
    Color color = Color::white();

    static void describe(TypeBuilder<LineRenderer>& type) {
        type.field("start", &LineRenderer::start_)
            .field("end", &LineRenderer::end_)
            .field("width", &LineRenderer::width)
            .field("color", &LineRenderer::color);
    }

  private:
    Vec3 start_;
    Vec3 end_;
};

}  // namespace engine
