#include "app/game/game_runner.h"

#include <charconv>
#include <ostream>

#include "app/game/game_components.h"
#include "platform/core/engine.h"
#include "platform/files/data_directory.h"

namespace game_app {
namespace {

bool allDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

/// Loads the scene the options name: by name, or by build index when all digits and no scene
/// has that name.
engine::Outcome<void> loadFirstScene(engine::Engine& engine, const std::string& scene) {
    auto& scenes = engine.scenes();
    if (allDigits(scene) && !scenes.list().indexOf(scene)) {
        int index = 0;
        const auto [stop, error] =
            std::from_chars(scene.data(), scene.data() + scene.size(), index);
        if (error != std::errc() || stop != scene.data() + scene.size()) {
            return engine::Outcome<void>::failure("no scene at build index " + scene);
        }
        return scenes.loadNow(index);
    }
    return scenes.loadNow(scene);
}

}  // namespace

std::filesystem::path findAssetsDirectory(const std::filesystem::path& executable) {
    std::error_code error;
    for (auto folder = executable.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        const auto candidate = folder / "assets";
        if (std::filesystem::is_regular_file(candidate / "scenes" / "scene_list.json", error)) {
            return candidate;
        }
        if (folder == folder.root_path())
            break;
    }
    return std::filesystem::path(GLOOM_SOURCE_ASSETS);
}

int runGame(const RunnerOptions& options, const std::filesystem::path& executable,
            std::ostream& out, std::ostream& err) {
    if (options.help) {
        out << runnerUsage();
        return kExitOk;
    }
    if (!options.headless) {
        err << "game: the windowed game is not built yet; run it with --headless\n";
        return kExitRefused;
    }
    engine::EngineConfig config;
    config.assetsDirectory = options.assetsDirectory.value_or(findAssetsDirectory(executable));
    config.dataDirectory = options.dataDirectory.value_or(engine::defaultDataDirectory());
    config.seed = options.seed;
    config.headless = true;
    engine::Engine engine(config);
    registerGameComponents(engine.components());

    auto list = engine::SceneList::read(engine.assets());
    if (!list) {
        engine.log().error(list.error());
        return kExitRefused;
    }
    engine.scenes().setList(list.value());
    if (auto loaded = loadFirstScene(engine, options.scene); !loaded) {
        engine.log().error(loaded.error());
        return kExitRefused;
    }
    for (std::int64_t frame = 0; frame < options.frames; ++frame)
        engine.runFrame(kHeadlessFrameTime);
    engine.log().info("headless run done: " + std::to_string(options.frames) + " frames, scene \"" +
                      engine.activeScene().name() + "\"");
    return kExitOk;
}

}  // namespace game_app
