/*
 * Keeps one active scene and swaps it for another, either straight away or through a pending
 * request that endOfFrame works off. Both ways take the same steps: readStage parses the file,
 * buildStage fills a new scene, and activate puts it in place. active_ is not touched before
 * activate, so a failure in the first two steps leaves the old scene running. Immediate loads
 * return their error to the caller. Requested ones log it, and background ones also write it into
 * the state shared with their SceneLoading handle.
 */
#include "platform/core/scene_director.h"

#include "platform/core/engine.h"
#include "platform/core/object_tree_reader.h"
#include "platform/core/scene.h"

namespace engine {
namespace {

constexpr float kProgressRead = 0.45f;
constexpr float kProgressBuilt = 0.9f;

// Activating a scene unloads the old one on the spot, which would pull it away from a frame that
// is still working on it.
Outcome<void> refuseInFrame() {
    return Outcome<void>::failure(
        "a scene cannot be replaced at once inside a frame; request a change instead");
}

}  // namespace

// Starts with a stand-by scene at index -1, so active() and activeBuildIndex() have something to
// dereference before the first load.
SceneDirector::SceneDirector(Engine& engine)
    : engine_(engine), active_(std::make_unique<Scene>(engine, "", -1)) {}

// Defined here because unique_ptr needs the complete Scene type to delete it, and the header only
// declares Scene.
SceneDirector::~SceneDirector() = default;

int SceneDirector::activeBuildIndex() const {
    return active_->buildIndex();
}

// Logs the failure itself, with `what` as the verb, so callers just test for null. The pointer
// leads into list_ and would dangle after setList; callers copy the name and file out at once.
const SceneList::Entry* SceneDirector::entryFor(int buildIndex, std::string_view what) {
    const SceneList::Entry* entry = list_.at(buildIndex);
    if (entry == nullptr) {
        engine_.log().error("cannot " + std::string(what) + " the scene at build index " +
                            std::to_string(buildIndex) + ": the scene list has " +
                            std::to_string(list_.size()) + " scenes");
    }
    return entry;
}

const SceneList::Entry* SceneDirector::entryFor(std::string_view name, std::string_view what) {
    const auto index = list_.indexOf(name);
    if (!index) {
        engine_.log().error("cannot " + std::string(what) + " the scene \"" + std::string(name) +
                            "\": it is not in the scene list");
        return nullptr;
    }
    return list_.at(*index);
}

Outcome<void> SceneDirector::loadNow(std::string_view name) {
    const auto index = list_.indexOf(name);
    if (!index) {
        return Outcome<void>::failure("no scene named \"" + std::string(name) +
                                      "\" in the scene list");
    }
    return loadNow(*index);
}

Outcome<void> SceneDirector::loadNow(int buildIndex) {
    const SceneList::Entry* entry = list_.at(buildIndex);
    if (entry == nullptr) {
        return Outcome<void>::failure("no scene at build index " + std::to_string(buildIndex) +
                                      " (the scene list has " + std::to_string(list_.size()) +
                                      " scenes)");
    }
    // Tested after the lookup, so a bad index is reported as such even inside a frame.
    if (engine_.inFrame_)
        return refuseInFrame();
    Request request;
    request.name = entry->name;
    request.file = entry->file;
    request.buildIndex = buildIndex;
    return loadAtOnce(std::move(request));
}

// The path also serves as the scene's name, and buildIndex keeps its default of -1.
Outcome<void> SceneDirector::loadFileNow(std::string_view relativePath) {
    if (engine_.inFrame_)
        return refuseInFrame();
    Request request;
    request.name = std::string(relativePath);
    request.file = std::string(relativePath);
    return loadAtOnce(std::move(request));
}

void SceneDirector::change(std::string_view name) {
    if (const SceneList::Entry* entry = entryFor(name, "change to")) {
        // The null progress marks an immediate change: endOfFrame then runs the whole load in one
        // go instead of in stages.
        request(Request{entry->name, entry->file, *list_.indexOf(name), nullptr, {}, nullptr});
    }
}

void SceneDirector::change(int buildIndex) {
    if (const SceneList::Entry* entry = entryFor(buildIndex, "change to")) {
        request(Request{entry->name, entry->file, buildIndex, nullptr, {}, nullptr});
    }
}

SceneLoading SceneDirector::loadInBackground(int buildIndex) {
    auto state = std::make_shared<SceneLoading::State>();
    const SceneList::Entry* entry = entryFor(buildIndex, "load");
    if (entry == nullptr) {
        // The handle comes back already finished, so a caller polling done() does not wait for a
        // load that was not queued.
        state->done = true;
        state->failed = true;
        state->error = "no scene at build index " + std::to_string(buildIndex);
        return SceneLoading(state);
    }
    // The request and the returned handle share `state`; through it the later stages report to the
    // caller.
    request(Request{entry->name, entry->file, buildIndex, state, {}, nullptr});
    return SceneLoading(state);
}

SceneLoading SceneDirector::loadInBackground(std::string_view name) {
    const auto index = list_.indexOf(name);
    if (!index) {
        // Called just for its log line; the lookup above has already shown that the name is
        // unknown.
        entryFor(name, "load");
        auto state = std::make_shared<SceneLoading::State>();
        state->done = true;
        state->failed = true;
        state->error = "no scene named \"" + std::string(name) + "\"";
        return SceneLoading(state);
    }
    return loadInBackground(*index);
}

void SceneDirector::request(Request request) {
    replacePending("replaced by a later scene change");
    pending_ = std::move(request);
}

// A dropped background load is marked done and failed, so whoever polls its handle stops waiting.
// A dropped immediate change has no handle and vanishes silently. The reset also frees a document
// or scene already prepared.
void SceneDirector::replacePending(std::string_view why) {
    if (pending_ && pending_->progress) {
        pending_->progress->done = true;
        pending_->progress->failed = true;
        pending_->progress->error = std::string(why);
    }
    pending_.reset();
}

void SceneDirector::endOfFrame() {
    if (!pending_)
        return;
    if (!pending_->progress) {
        // Moved out first because loadAtOnce clears pending_ on entry. A change requested during
        // the activation then stays in pending_ for the next frame.
        Request request = std::move(*pending_);
        pending_.reset();
        if (auto loaded = loadAtOnce(std::move(request)); !loaded) {
            engine_.log().error(loaded.error());
        }
        return;
    }
    // A background load: one stage per frame.
    Request& request = *pending_;
    // The filled members record how far the load has come. A load that succeeds takes three calls:
    // the first leaves progress at 0.45, the second at 0.9, and the third switches scenes.
    if (!request.document) {
        if (auto read = readStage(request); !read)
            return fail(request, read.error());
        request.progress->progress = kProgressRead;
        return;
    }
    if (!request.built) {
        if (auto built = buildStage(request); !built)
            return fail(request, built.error());
        request.progress->progress = kProgressBuilt;
        return;
    }
    // Emptied before activate, so that a change requested while the scenes are switched is not
    // wiped out afterwards.
    Request finished = std::move(*pending_);
    pending_.reset();
    activate(std::move(finished.built));
    finished.progress->progress = 1.0f;
    finished.progress->done = true;
}

Outcome<void> SceneDirector::readStage(Request& request) {
    auto file = engine_.assets().resolve(request.file);
    if (!file)
        return Outcome<void>::failure(request.file + ": " + file.error());
    auto document = DataDocument::read(file.value(), request.file);
    if (!document)
        return Outcome<void>::failure(document.error());
    request.document = std::move(document.value());
    return Outcome<void>::success();
}

Outcome<void> SceneDirector::buildStage(Request& request) {
    // Held locally until reading succeeds: on failure the half-filled scene is destroyed here and
    // request.built stays null.
    auto scene = std::make_unique<Scene>(engine_, request.name, request.buildIndex);
    if (auto read = readSceneDocument(*request.document, *scene, engine_); !read)
        return read;
    request.built = std::move(scene);
    return Outcome<void>::success();
}

Outcome<void> SceneDirector::loadAtOnce(Request request) {
    // The pending change is cancelled before the file is read, so it is lost even if this load
    // then fails.
    replacePending("replaced by a scene loaded at once");
    if (auto read = readStage(request); !read)
        return read;
    if (auto built = buildStage(request); !built)
        return built;
    activate(std::move(request.built));
    return Outcome<void>::success();
}

// For background loads, as it writes through request.progress without a null test. `request`
// refers into pending_, so the reset must come last: it destroys the request.
void SceneDirector::fail(Request& request, const std::string& error) {
    engine_.log().error(error);
    request.progress->done = true;
    request.progress->failed = true;
    request.progress->error = error;
    pending_.reset();
}

// The old scene is unloaded while active_ still holds it. sceneActivated follows the assignment,
// so active() already gives the new scene there.
void SceneDirector::activate(std::unique_ptr<Scene> scene) {
    engine_.unloadActiveScene();
    active_ = std::move(scene);
    engine_.sceneActivated();
}

}  // namespace engine
