/*
 * Each frame ages the captions, drops expired ones, turns voices newer than lastHeard_ into new
 * captions and rewrites all the labels. The direction sign is worked out once, when the voice is
 * first noticed, so it does not follow later turns of the camera.
 */
#include "player/captions.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_service.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/settings/settings_service.h"
#include "player/view_bearing.h"

namespace player {
namespace {

/// Within this many degrees of ahead (or behind) a speaker counts as ahead (behind).
constexpr float kAheadDegrees = 35.0f;

}  // namespace

std::vector<std::string> Captions::shown() const {
    std::vector<std::string> texts;
    for (const Shown& caption : shown_)
        texts.push_back(caption.text);
    return texts;
}

void Captions::onStart() {
    // Voices that started before this display are not news.
    if (auto* audio = engine().findService<engine::AudioService>();
        audio != nullptr && !audio->world().recentVoices().empty()) {
        lastHeard_ = audio->world().recentVoices().back().voice;
    }
    show();
}

const std::string* Captions::textOf(const std::string& clip) const {
    // Stops at the shorter list, so a clip without a matching text yields null; a clip listed
    // twice uses its first text.
    for (std::size_t i = 0; i < barkClips.size() && i < barkTexts.size(); ++i) {
        if (barkClips[i] && barkClips[i]->name() == clip)
            return &barkTexts[i];
    }
    return nullptr;
}

std::string Captions::placed(const std::string& text, engine::Vec3 position) const {
    const engine::Ref<engine::Camera> camera = engine::Camera::main(engine());
    if (!camera)
        return text;
    const float bearing = bearingFrom(camera->object(), position);
    if (std::abs(bearing) <= kAheadDegrees)
        return "^ " + text;
    // With the limit at 35 degrees, a bearing of -20 is ahead, 160 is behind (145 or more), and
    // -90 is left.
    if (std::abs(bearing) >= 180.0f - kAheadDegrees)
        return "v " + text;
    return bearing < 0.0f ? "<< " + text : text + " >>";
}

void Captions::onFrame() {
    for (Shown& caption : shown_)
        caption.age += frameTime();
    std::erase_if(shown_, [&](const Shown& caption) { return caption.age >= holdSeconds; });

    if (auto* audio = engine().findService<engine::AudioService>()) {
        const bool wanted = engine::playerSettingsOf(engine()).captions;
        for (const engine::AudioWorld::HeardVoice& heard : audio->world().recentVoices()) {
            if (heard.voice <= lastHeard_)
                continue;
            // Moves on even when captions are off or the clip has no text, so switching them on
            // later does not bring up old calls.
            lastHeard_ = heard.voice;
            if (const std::string* text = textOf(heard.clip); text != nullptr && wanted)
                shown_.push_back({placed(*text, heard.position), 0.0f});
        }
    }
    // Drops the oldest beyond the number of labels; show() relies on this, as its unsigned
    // subtraction would wrap around otherwise.
    if (shown_.size() > lines.size())
        shown_.erase(shown_.begin(), shown_.end() - static_cast<std::ptrdiff_t>(lines.size()));
    show();
}

void Captions::show() {
    // The newest caption on the lowest line.
    const std::size_t blank = lines.size() - shown_.size();
    // With three lines and one caption, blank is 2: the upper two are emptied and the last shows
    // shown_[0].
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].alive())
            lines[i]->text = i < blank ? std::string() : shown_[i - blank].text;
    }
}

}  // namespace player
