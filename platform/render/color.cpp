/*
 * Reads a colour from a list of three or four numbers and refuses the whole list when its length
 * or a channel is wrong.
 */
#include "platform/render/color.h"

#include <array>

namespace engine {

Outcome<void> FieldTraits<Color>::read(const DataNode& node, Color& out, LoadContext& context) {
    const char* expected = "[r, g, b] or [r, g, b, a] with each from 0 to 1 (Color)";
    if (!node.isList() || (node.size() != 3 && node.size() != 4)) {
        return context.mismatch(node, expected);
    }
    // Alpha stays 1 when only three numbers are given: [0.5, 0.25, 1] becomes (0.5, 0.25, 1, 1).
    std::array<float, 4> channels{1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < node.size(); ++i) {
        const DataNode channel = node.element(i);
        if (!channel.isNumber() || channel.number() < 0.0 || channel.number() > 1.0) {
            return context.mismatch(channel, "a colour channel from 0 to 1");
        }
        channels[i] = static_cast<float>(channel.number());
    }
    // Written only after each channel has passed, so a refused list leaves the caller's colour as
    // it was.
    out = {channels[0], channels[1], channels[2], channels[3]};
    return Outcome<void>::success();
}

}  // namespace engine
