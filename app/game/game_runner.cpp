#include "app/game/game_runner.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <ostream>
#include <variant>
#include <vector>

#include "app/game/game_components.h"
#include "app/game/state_dump.h"
#include "platform/core/engine.h"
#include "platform/files/data_directory.h"
#include "platform/input/input_service.h"
#include "platform/input/input_services.h"
#include "platform/input/session_recording.h"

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

namespace {

/// What drives a headless run, read and checked before the engine starts.
struct RunPlan {
    std::optional<engine::SessionRecording> replay;
    std::optional<engine::InputTimeline> script;  ///< --input, or the replay's input
    std::string scene;
    std::int64_t frames = 0;

    float frameTime(std::uint64_t frame) const {
        if (replay)
            return replay->frameTimeOf(frame);
        return script ? script->frameTime(frame, kHeadlessFrameTime) : kHeadlessFrameTime;
    }
};

engine::Outcome<RunPlan> planRun(const RunnerOptions& options) {
    RunPlan plan;
    if (options.replayFile) {
        auto recording = engine::readSessionRecording(*options.replayFile);
        if (!recording)
            return engine::Outcome<RunPlan>::failure(recording.error());
        plan.replay = std::move(recording).value();
        plan.script = plan.replay->input;
        plan.scene = plan.replay->scene;
        plan.frames = static_cast<std::int64_t>(
            std::min<std::uint64_t>(plan.replay->frames, std::numeric_limits<std::int64_t>::max()));
        return plan;
    }
    if (options.inputFile) {
        auto timeline = engine::readInputTimeline(*options.inputFile);
        if (!timeline)
            return engine::Outcome<RunPlan>::failure(timeline.error());
        plan.script = std::move(timeline).value();
    }
    plan.scene = options.scene.value_or("0");
    const auto scriptEnd = plan.script ? plan.script->endFrame() : std::nullopt;
    plan.frames = options.frames.value_or(
        scriptEnd ? static_cast<std::int64_t>(std::min<std::uint64_t>(
                        *scriptEnd, std::numeric_limits<std::int64_t>::max() - 1)) +
                        1
                  : 60);
    return plan;
}

std::vector<engine::RecordedPreference> recordPreferences(const engine::PreferenceStore& store) {
    std::vector<engine::RecordedPreference> recorded;
    for (const engine::PreferenceEntry& entry : store.entries())
        recorded.push_back({entry.key, entry.value});
    return recorded;
}

/// A replay starts from the preferences its session started from.
void restorePreferences(engine::PreferenceStore& store,
                        const std::vector<engine::RecordedPreference>& recorded) {
    store.deleteAll();
    for (const engine::RecordedPreference& preference : recorded) {
        if (const auto* whole = std::get_if<std::int32_t>(&preference.value))
            store.setInt(preference.key, *whole);
        else
            store.setFloat(preference.key, std::get<float>(preference.value));
    }
}

}  // namespace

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
    auto planned = planRun(options);
    if (!planned) {
        err << "game: " << planned.error() << "\n";
        return kExitRefused;
    }
    const RunPlan& plan = planned.value();

    engine::EngineConfig config;
    config.assetsDirectory = options.assetsDirectory.value_or(findAssetsDirectory(executable));
    // A replay must not overwrite the player's own progress with the recorded session's.
    if (options.dataDirectory)
        config.dataDirectory = *options.dataDirectory;
    else if (!plan.replay)
        config.dataDirectory = engine::defaultDataDirectory();
    config.seed = plan.replay ? std::optional(plan.replay->seed) : options.seed;
    config.headless = true;
    engine::Engine engine(config);
    registerGameComponents(engine.components());
    engine::addInputServices(engine);
    if (plan.replay) {
        engine.setScreenSize(plan.replay->screenSize);
        restorePreferences(engine.preferences(), plan.replay->preferences);
    }

    auto list = engine::SceneList::read(engine.assets());
    if (!list) {
        engine.log().error(list.error());
        return kExitRefused;
    }
    engine.scenes().setList(list.value());

    engine::SessionRecording recording;
    recording.preferences = recordPreferences(engine.preferences());
    if (auto loaded = loadFirstScene(engine, plan.scene); !loaded) {
        engine.log().error(loaded.error());
        return kExitRefused;
    }
    recording.scene = engine.activeScene().name();

    auto& input = engine.service<engine::InputService>();
    if (plan.script)
        input.playScript(*plan.script);
    if (options.recordFile)
        input.startRecording();
    std::optional<float> lastFrameTime;
    for (std::int64_t frame = 0; frame < plan.frames; ++frame) {
        const auto index = static_cast<std::uint64_t>(frame);
        const float seconds = plan.frameTime(index);
        if (options.recordFile && seconds != lastFrameTime.value_or(kHeadlessFrameTime))
            recording.input.setFrameTime(index, seconds);
        lastFrameTime = seconds;
        engine.runFrame(seconds);
    }
    engine.log().info("headless run done: " + std::to_string(plan.frames) + " frames, scene \"" +
                      engine.activeScene().name() + "\"");

    int exitCode = kExitOk;
    if (options.dumpStateFile) {
        if (auto written = writeStateDump(engine, *options.dumpStateFile); !written) {
            err << "game: " << written.error() << "\n";
            exitCode = kExitFailed;
        }
    }
    if (options.recordFile) {
        recording.seed = engine.random().seed();
        recording.frames = static_cast<std::uint64_t>(plan.frames);
        recording.frameTime = kHeadlessFrameTime;
        recording.screenSize = engine.screenSize();
        const engine::InputTimeline events = input.recording();
        for (const engine::TimedInputEvent& timed : events.events())
            recording.input.add(timed.frame, timed.event);
        if (events.endFrame())
            recording.input.setEndFrame(*events.endFrame());
        if (auto written = engine::writeSessionRecording(*options.recordFile, recording);
            !written) {
            err << "game: " << written.error() << "\n";
            exitCode = kExitFailed;
        } else {
            out << "game: recorded " << plan.frames << " frames to " << options.recordFile->string()
                << "\n";
        }
    }
    return exitCode;
}

}  // namespace game_app
