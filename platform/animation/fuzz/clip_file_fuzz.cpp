// Fuzz target: any text read as a clip file is a clip or a refusal, and a clip that loads
// can be sampled and played, looping, in steps from none to far too long.
#include <string_view>
#include <vector>

#include "platform/animation/clip_playback.h"
#include "platform/animation/keyframe_clip.h"
#include "platform/testing/fuzz_target.h"
#include "platform/testing/test_engine.h"

namespace {

void play(const engine::KeyframeClip& clip) {
    for (const engine::KeyframeTrack& track : clip.tracks) {
        for (const float time : {-1.0f, 0.0f, clip.length * 0.5f, clip.length, 1e30f})
            (void)track.sample(time);
    }
    engine::ClipPlayback playback(clip, true);
    std::vector<engine::PassedEvent> passed;
    for (const double step : {0.0, 0.02, 1.0, 1e6, 1e17, 1e300})
        playback.advance(step, passed);
    (void)playback.clipTime();
}

}  // namespace

GLOOM_FUZZ_TARGET(ClipFile) {
    static engine::TestEngine test;
    test.writeAsset("animation/fuzz.json",
                    std::string_view(reinterpret_cast<const char*>(data), size));
    test->assets().clear();
    const auto clip = test->assets().load<engine::KeyframeClip>("animation/fuzz.json");
    if (clip)
        play(*clip.value());
    test.clearLog();
    return 0;
}
