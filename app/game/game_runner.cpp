/*
 * Turns parsed options into one run of the game and an exit code. Help and scene checking return
 * early; otherwise planRun reads a replay or input script, the window is opened if wanted, and the
 * engine gets its components, services, input source and scene list before the first scene loads.
 * The frame loop takes each frame's length from the plan or the real clock, and the state dump and
 * session recording are written after it. RunPlan carries the scene, frame count and frame times
 * from planning to the loop.
 */
#include "app/game/game_runner.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <ostream>
#include <vector>

#include "app/game/game_components.h"
#include "app/game/game_services.h"
#include "app/game/scene_check.h"
#include "app/game/state_dump.h"
#include "app/game/windowed_run.h"
#include "platform/core/engine.h"
#include "platform/files/data_directory.h"
#include "platform/input/input_service.h"
#include "platform/input/session_recorder.h"

namespace game_app {
namespace {

// Empty text does not count as digits, and neither does a sign: "-1" is looked up as a scene name.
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
        // The text is known to be all digits, so what fails here is a number too large for int,
        // such as "99999999999".
        if (error != std::errc() || stop != scene.data() + scene.size()) {
            return engine::Outcome<void>::failure("no scene at build index " + scene);
        }
        return scenes.loadNow(index);
    }
    return scenes.loadNow(scene);
}

}  // namespace

// For /opt/game/bin/game this tries /opt/game/bin/assets, then /opt/game/assets, and so on up to
// /assets. Passing the error code makes an unreadable or missing candidate count as "not found"
// instead of throwing.
std::filesystem::path findAssetsDirectory(const std::filesystem::path& executable) {
    std::error_code error;
    for (auto folder = executable.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        const auto candidate = folder / "assets";
        if (std::filesystem::is_regular_file(candidate / "scenes" / "scene_list.json", error)) {
            return candidate;
        }
        // The parent of a root path is the root itself, so without this break the loop would not
        // end.
        if (folder == folder.root_path())
            break;
    }
    // Returned without a check that it exists; a missing scene list there shows up when runGame
    // reads the list.
    return std::filesystem::path(GLOOM_SOURCE_ASSETS);
}

namespace {

/// What drives a headless run, read and checked before the engine starts.
struct RunPlan {
    // planRun fills at most one of replay and script, as it returns before looking at the input
    // file when there is a replay.
    std::optional<engine::SessionRecording> replay;
    std::optional<engine::InputTimeline> script;  ///< --input
    std::string scene;
    std::int64_t frames = 0;

    float frameTime(std::uint64_t frame) const {
        if (replay)
            return replay->frameTimeOf(frame);
        return script ? script->frameTime(frame, kHeadlessFrameTime) : kHeadlessFrameTime;
    }
};

/// A count of frames as the run loop counts them; more than it can count is as good as forever.
std::int64_t frameCount(std::uint64_t frames) {
    // Capped one below the maximum so that planRun can add 1 to the result without overflow.
    return static_cast<std::int64_t>(
        std::min<std::uint64_t>(frames, std::numeric_limits<std::int64_t>::max() - 1));
}

engine::Outcome<RunPlan> planRun(const RunnerOptions& options) {
    RunPlan plan;
    if (options.replayFile) {
        auto recording = engine::readSessionRecording(*options.replayFile);
        if (!recording)
            return engine::Outcome<RunPlan>::failure(recording.error());
        plan.replay = std::move(recording).value();
        plan.scene = plan.replay->scene;
        plan.frames = frameCount(plan.replay->frames);
        return plan;
    }
    if (options.inputFile) {
        auto timeline = engine::readInputTimeline(*options.inputFile);
        if (!timeline)
            return engine::Outcome<RunPlan>::failure(timeline.error());
        plan.script = std::move(timeline).value();
    }
    // "0" means build index 0, unless a scene in the list is itself named "0".
    plan.scene = options.scene.value_or("0");
    const auto scriptEnd = plan.script ? plan.script->endFrame() : std::nullopt;
    // Frames count from 0 and the end frame is run too: a script ending at frame 120 gives 121
    // frames. An explicit --frames wins over the script's end.
    plan.frames = options.frames.value_or(scriptEnd ? frameCount(*scriptEnd) + 1 : 60);
    return plan;
}

/// The window a run without --headless opens, and how long it runs: a screenshot takes its
/// frames (60 unless told) in a hidden window that needs no display; play goes on until the
/// window is closed unless a frame count, a script or a replay ends it.
WindowedRunSettings windowedSettings(const RunnerOptions& options, const RunPlan& plan) {
    WindowedRunSettings settings;
    settings.window.width = options.windowWidth;
    settings.window.height = options.windowHeight;
    settings.window.fullscreen = options.fullscreen;
    settings.screenshot = options.screenshotFile;
    const bool scripted = plan.replay || plan.script;
    // Plain play skips this, so that the plan's default of 60 frames does not close the window
    // after a second.
    if (options.screenshotFile || options.frames || scripted)
        settings.frames = plan.frames;
    if (options.screenshotFile) {
        settings.window.hidden = true;
        settings.window.vsync = false;  // as fast as the machine allows, like headless runs
        settings.window.allowWithoutDisplay = true;
    }
    return settings;
}

}  // namespace

int runGame(const RunnerOptions& options, const std::filesystem::path& executable,
            std::ostream& out, std::ostream& err) {
    if (options.help) {
        out << runnerUsage();
        return kExitOk;
    }
    if (options.checkScenes) {
        const auto assets = options.assetsDirectory.value_or(findAssetsDirectory(executable));
        return checkScenes(assets, options.scenesToCheck, out) ? kExitOk : kExitRefused;
    }
    // Input files are read before a window or engine exists, so a bad one is refused without
    // opening either.
    auto planned = planRun(options);
    if (!planned) {
        err << "game: " << planned.error() << "\n";
        return kExitRefused;
    }
    const RunPlan& plan = planned.value();
    // Opened before the engine, so that it closes after the engine's renderer is gone.
    std::unique_ptr<WindowedRun> windowed;
    if (!options.headless) {
        auto opened = WindowedRun::open(windowedSettings(options, plan));
        if (!opened) {
            err << "game: " << opened.error() << "\n";
            return kExitRefused;
        }
        windowed = std::move(opened).value();
    }

    engine::EngineConfig config;
    config.assetsDirectory = options.assetsDirectory.value_or(findAssetsDirectory(executable));
    // A replay must not overwrite the player's own progress with the recorded session's: it
    // runs on stores in memory, and a data folder given to it only holds its log.
    if (options.dataDirectory)
        config.dataDirectory = *options.dataDirectory;
    else if (!plan.replay)
        config.dataDirectory = engine::defaultDataDirectory();
    // Stores stay in memory for a replay even when --data-dir names a folder.
    config.storesInMemory = plan.replay.has_value();
    config.seed = plan.replay ? std::optional(plan.replay->seed) : options.seed;
    config.headless = !windowed;
    engine::Engine engine(config);
    // Components and services must be in place before the first scene loads, since its objects
    // name the former and use the latter.
    registerGameComponents(engine.components());
    addGameServices(engine);
    if (windowed) {
        if (auto attached = windowed->attach(engine); !attached) {
            err << "game: " << attached.error() << "\n";
            return kExitRefused;
        }
    }
    // Set up before the first scene loads, so that recorded or scripted input is already in charge
    // by then.
    if (plan.replay)
        engine::prepareReplay(engine, *plan.replay);
    else if (plan.script)
        engine.service<engine::InputService>().playScript(*plan.script);

    auto list = engine::SceneList::read(engine.assets());
    if (!list) {
        engine.log().error(list.error());
        return kExitRefused;
    }
    // loadFirstScene looks names and build indices up in this list, so it must be set first.
    engine.scenes().setList(list.value());

    if (auto loaded = loadFirstScene(engine, plan.scene); !loaded) {
        engine.log().error(loaded.error());
        return kExitRefused;
    }

    std::optional<engine::SessionRecorder> recorder;
    if (options.recordFile)
        recorder.emplace(engine, kHeadlessFrameTime);
    int exitCode = kExitOk;
    std::int64_t frame = 0;
    // The count is tested before each frame, so a headless run with --frames 0 loads the scene,
    // runs no frame and still writes its output files.
    for (;
         !engine.quitRequested() && (windowed ? windowed->wantsFrame(frame) : frame < plan.frames);
         ++frame) {
        // Plain play follows the clock, also with --frames; a screenshot, script or replay keeps
        // planned frame times so that its result does not depend on the machine's speed.
        const bool realTime = windowed && !plan.replay && !plan.script && !options.screenshotFile;
        const float seconds = realTime ? windowed->realFrameSeconds(kHeadlessFrameTime)
                                       : plan.frameTime(static_cast<std::uint64_t>(frame));
        // The recorder is given the same length the engine is about to run, before the frame
        // starts.
        if (recorder)
            recorder->beginFrame(seconds);
        engine.runFrame(seconds);
        if (windowed) {
            if (auto shown = windowed->finishFrame(frame); !shown) {
                err << "game: " << shown.error() << "\n";
                exitCode = kExitFailed;
            }
        }
    }
    engine.log().info(std::string(windowed ? "windowed" : "headless") +
                      " run done: " + std::to_string(frame) + " frames, scene \"" +
                      engine.activeScene().name() + "\"");
    if (windowed) {
        if (const std::string summary = windowed->frameTimeSummary(); !summary.empty())
            engine.log().info(summary);
    }

    if (options.dumpStateFile) {
        // A failed dump sets the exit code but does not return, so the recording below is still
        // written.
        if (auto written = writeStateDump(engine, *options.dumpStateFile); !written) {
            err << "game: " << written.error() << "\n";
            exitCode = kExitFailed;
        }
    }
    if (recorder) {
        if (auto written =
                engine::writeSessionRecording(*options.recordFile, recorder->recording());
            !written) {
            err << "game: " << written.error() << "\n";
            exitCode = kExitFailed;
        } else {
            out << "game: recorded " << frame << " frames to " << options.recordFile->string()
                << "\n";
        }
    }
    return exitCode;
}

}  // namespace game_app
