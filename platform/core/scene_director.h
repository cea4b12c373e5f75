#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/outcome.h"
#include "platform/core/scene_list.h"
#include "platform/core/scene_loading.h"
#include "platform/serialization/data_document.h"

namespace engine {

class Engine;
class Scene;

/// Which scene runs, and changes between scenes by name or build index.
///
/// A change requested inside a handler takes effect at the end of the frame (step 8): the
/// rest of the frame runs in the old scene. The old scene's objects are destroyed, which ends
/// their sequences and delayed calls; the new scene's components start in the next frame. A
/// scene file that cannot be loaded is refused with one error line and the old scene stays.
/// The latest request wins; a new request replaces a background load still under way.
class SceneDirector {
  public:
    explicit SceneDirector(Engine& engine);
    ~SceneDirector();

    void setList(SceneList list) { list_ = std::move(list); }
    const SceneList& list() const { return list_; }

    /// Replaces the active scene at once, outside frames (start-up, tests). The failure names
    /// the file, the place in it and what is wrong; the old scene then stays.
    Outcome<void> loadNow(std::string_view name);
    Outcome<void> loadNow(int buildIndex);
    /// Loads a scene file that is not in the list (build index -1).
    Outcome<void> loadFileNow(std::string_view relativePath);

    /// Requests a change at the end of the frame. An unknown name or index logs an error and
    /// changes nothing.
    void change(std::string_view name);
    void change(int buildIndex);
    /// Starts loading a scene in the background; it becomes active once loaded.
    SceneLoading loadInBackground(int buildIndex);
    SceneLoading loadInBackground(std::string_view name);

    Scene& active() { return *active_; }
    const Scene& active() const { return *active_; }
    /// The active scene's build index; -1 for a scene not from the list.
    int activeBuildIndex() const;

  private:
    friend class Engine;

    struct Request {
        std::string name;
        std::string file;
        int buildIndex = -1;
        std::shared_ptr<SceneLoading::State> progress;  ///< set for background loads
        std::optional<DataDocument> document;           ///< read in the first stage
        std::unique_ptr<Scene> built;                   ///< built in the second stage
    };

    const SceneList::Entry* entryFor(int buildIndex, std::string_view what);
    const SceneList::Entry* entryFor(std::string_view name, std::string_view what);
    void request(Request request);
    void replacePending(std::string_view why);
    /// Step 8: finishes an immediate change, or advances a background load by one stage.
    void endOfFrame();
    /// Reads the file and builds its objects into a new scene that does not run yet.
    Outcome<void> readStage(Request& request);
    Outcome<void> buildStage(Request& request);
    Outcome<void> loadAtOnce(Request request);
    void fail(Request& request, const std::string& error);
    /// Makes `scene` the active scene, unloading the old one (Engine::unloadActiveScene).
    void activate(std::unique_ptr<Scene> scene);

    Engine& engine_;
    SceneList list_;
    std::unique_ptr<Scene> active_;
    std::optional<Request> pending_;
};

}  // namespace engine
