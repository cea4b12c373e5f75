// Fuzz target: any text read as a scene, with the game's components and services, is
// refused with a message or loads and runs two frames. The input may hold a template after
// a line "----": it is the file "templates/fuzz.json" that the scene can instantiate.
#include <string_view>

#include "app/game/game_components.h"
#include "app/game/game_services.h"
#include "platform/testing/fuzz_target.h"
#include "platform/testing/test_engine.h"

namespace {

engine::TestEngine& gameEngine() {
    static engine::TestEngine test;
    static const bool prepared = [] {
        game_app::registerGameComponents(test->components());
        game_app::addGameServices(test.engine());
        return true;
    }();
    (void)prepared;
    return test;
}

}  // namespace

GLOOM_FUZZ_TARGET(SceneFile) {
    engine::TestEngine& test = gameEngine();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find("\n----\n");
    test.writeAsset("templates/fuzz.json",
                    split == std::string_view::npos ? std::string_view() : input.substr(split + 6));
    test->assets().clear();
    if (test.loadSceneText(input.substr(0, split)))
        test.runFrames(2);
    test.clearLog();
    return 0;
}
