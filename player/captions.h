#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_clip_asset.h"
#include "platform/audio/audio_world.h"
#include "platform/core/asset_ref.h"
#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/type_builder.h"
#include "platform/ui/ui_label.h"

namespace player {

/// Writes on the screen what enemies call out, for players who cannot hear it: when a clip of
/// `barkClips` starts playing, the text at the same place in `barkTexts` shows on the lowest
/// line, with a sign of where the speaker stands as seen from the main camera ("<< " left,
/// " >>" right, "^ " ahead, "v " behind); older captions move up a line, and each goes after
/// `holdSeconds`. Nothing shows while the player's captions setting is off.
///
/// Fields: "lines" (labels, top line first), "barkClips" (clips), "barkTexts" (strings),
/// "holdSeconds" (default 3).
class Captions : public engine::Component {
  public:
    std::vector<engine::Ref<engine::UiLabel>> lines;
    std::vector<engine::AssetRef<engine::AudioClip>> barkClips;
    std::vector<std::string> barkTexts;
    float holdSeconds = 3.0f;  ///< unit: s

    /// The captions showing now, oldest first.
    std::vector<std::string> shown() const;

    void onStart() override;
    void onFrame() override;

    static void describe(engine::TypeBuilder<Captions>& type) {
        type.field("lines", &Captions::lines)
            .field("barkClips", &Captions::barkClips)
            .field("barkTexts", &Captions::barkTexts)
            .field("holdSeconds", &Captions::holdSeconds);
    }

  private:
    struct Shown {
        std::string text;
        float age = 0.0f;  ///< unit: s
    };

    /// The caption of a clip by its asset name, or null.
    const std::string* textOf(const std::string& clip) const;
    /// `text` with the sign of where `position` lies from the main camera.
    std::string placed(const std::string& text, engine::Vec3 position) const;
    void show();

    std::vector<Shown> shown_;
    engine::VoiceId lastHeard_ = 0;
};

}  // namespace player
