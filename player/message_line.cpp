/*
 * Show restarts the age and full opacity; onFrame then ages the message, fades it and clears it.
 * post uses the first active, enabled line it finds.
 */
#include "player/message_line.h"

#include <algorithm>
#include <utility>

#include "platform/core/engine.h"

namespace player {
namespace {

constexpr float kFadeSeconds = 0.5f;

}  // namespace

void MessageLine::Show(std::string text) {
    label->text = std::move(text);
    label->color.a = 1.0f;
    age_ = 0.0f;
    showing_ = true;
}

void MessageLine::post(engine::Engine& engine, const std::string& text) {
    for (const engine::Ref<MessageLine>& line : engine.findComponents<MessageLine>()) {
        if (line->activeAndEnabled()) {
            line->Show(text);
            return;
        }
    }
}

void MessageLine::onStart() {
    label->text.clear();
}

void MessageLine::onFrame() {
    if (!showing_)
        return;
    age_ += frameTime();
    const float left = holdSeconds - age_;
    if (left <= 0.0f) {
        label->text.clear();
        showing_ = false;
        return;
    }
    // With holdSeconds 3, an age of 2.75 leaves 0.25 s and an opacity of 0.5; the cap holds it at
    // 1 before the fade.
    label->color.a = std::min(1.0f, left / kFadeSeconds);
}

}  // namespace player
