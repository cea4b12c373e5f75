// Fuzz target: any text read as a state machine file is refused or drives an animated
// model for a few frames. The assets folder holds two clips for the states to play.
#include <memory>
#include <string_view>

#include "platform/animation/animation_components.h"
#include "platform/animation/animation_service.h"
#include "platform/testing/fuzz_target.h"
#include "platform/testing/test_engine.h"

namespace {

engine::TestEngine& animatedEngine() {
    static engine::TestEngine test;
    static const bool prepared = [] {
        test->addService(std::make_unique<engine::AnimationService>(test.engine()));
        engine::registerAnimationComponents(test->components());
        test.writeAsset("animation/walk.json", R"({"loop": true, "tracks": [{"path": "Arm",
            "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]},
            {"time": 1, "value": [0, 90, 0]}]}], "events": [{"time": 0.5, "operation": "Step"}]})");
        test.writeAsset("animation/hold.json", R"({"tracks": [{"path": "Arm",
            "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}]}]})");
        return true;
    }();
    (void)prepared;
    return test;
}

}  // namespace

GLOOM_FUZZ_TARGET(StateMachineFile) {
    engine::TestEngine& test = animatedEngine();
    test.writeAsset("animation/fuzz.json",
                    std::string_view(reinterpret_cast<const char*>(data), size));
    test->assets().clear();
    const auto loaded = test.loadSceneText(R"({"objects": [{"name": "Model", "components": [
        {"type": "AnimationController", "fields": {"controller": "animation/fuzz.json"}}],
        "children": [{"name": "Arm"}]}]})");
    if (loaded)
        test.runFrames(4, 0.25f);
    test.clearLog();
    return 0;
}
