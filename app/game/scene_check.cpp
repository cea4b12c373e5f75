/*
 * Loads scenes and templates through an engine of its own, without running a frame, and prints a
 * verdict for each. The engine first gets the game's components and services; then the scene list,
 * the shell's templates and the extra files go through in that order. A fault is counted and the
 * run goes on, so one pass shows them all. The two counters feed the closing line and the result.
 */
#include "app/game/scene_check.h"

#include <ostream>
#include <string>
#include <system_error>

#include "app/game/game_components.h"
#include "app/game/game_services.h"
#include "app/game/game_shell.h"
#include "platform/core/engine.h"

namespace game_app {
namespace {

/// `file` as a path inside the assets folder, written with '/', or empty when it lies outside.
std::string insideAssets(const std::filesystem::path& file, const std::filesystem::path& assets) {
    std::error_code error;
    // The path is tried as given, so from the working folder, and then from the assets folder; the
    // first that exists inside the assets folder wins.
    for (const std::filesystem::path& candidate : {file, assets / file}) {
        const auto full = std::filesystem::weakly_canonical(candidate, error);
        const auto root = std::filesystem::weakly_canonical(assets, error);
        if (error || !std::filesystem::exists(full, error))
            continue;
        // Both sides are canonical, so links and ".." are resolved before they are compared. With
        // root /a/assets, /a/assets/scenes/x.json gives scenes/x.json, while /a/x.json gives
        // ../x.json and is passed over.
        const std::filesystem::path relative = full.lexically_relative(root);
        if (!relative.empty() && *relative.begin() != "..")
            return relative.generic_string();
    }
    return {};
}

}  // namespace

bool checkScenes(const std::filesystem::path& assetsDirectory,
                 const std::vector<std::filesystem::path>& extraFiles, std::ostream& out) {
    engine::EngineConfig config;
    config.assetsDirectory = assetsDirectory;
    config.seed = 0;  // nothing random matters while only loading, and the log stays quiet
    config.logToTerminal = false;
    engine::Engine engine(config);
    registerGameComponents(engine.components());
    addGameServices(engine);

    int faults = 0;
    int checked = 0;
    const auto report = [&](const std::string& what, const engine::Outcome<void>& loaded) {
        ++checked;
        if (loaded) {
            out << "ok     " << what << "\n";
        } else {
            ++faults;
            out << "FAULT  " << what << ": " << loaded.error() << "\n";
        }
    };

    auto list = engine::SceneList::read(engine.assets());
    if (!list) {
        ++faults;
        out << "FAULT  the scene list: " << list.error() << "\n";
    } else {
        engine.scenes().setList(list.value());
        for (int index = 0; index < list.value().size(); ++index) {
            // The loop bound keeps the index in range, so the pointer from at() is dereferenced
            // without a test.
            const engine::SceneList::Entry& entry = *list.value().at(index);
            report(std::to_string(index) + " \"" + entry.name + "\" (" + entry.file + ")",
                   engine.scenes().loadNow(index));
        }
    }
    // The shell's templates go into every level at run time; no scene file names them.
    for (const char* shellTemplate : {GameShell::kPausePanel, GameShell::kHudOverlay}) {
        auto loaded = engine.assets().load<engine::ObjectTemplate>(shellTemplate);
        report(shellTemplate, loaded ? engine::Outcome<void>::success()
                                     : engine::Outcome<void>::failure(loaded.error()));
    }
    for (const std::filesystem::path& file : extraFiles) {
        const std::string relative = insideAssets(file, assetsDirectory);
        // There is no load outcome to report here, so both counters are raised by hand; raising
        // only one would skew the closing count.
        if (relative.empty()) {
            ++checked;
            ++faults;
            out << "FAULT  " << file.string() << ": no such file inside the assets folder "
                << assetsDirectory.string() << "\n";
            continue;
        }
        report(relative, engine.scenes().loadFileNow(relative));
    }
    out << (checked - faults) << " of " << checked << " files load\n";
    return faults == 0;
}

}  // namespace game_app
