#pragma once

#include <memory>
#include <string>

namespace engine {

/// A handle on a scene loading in the background: progress from 0 to 1 and whether it is done.
/// The load advances one stage at the end of each frame (reading the file, building the
/// objects, switching over), so it completes over a few frames without threads.
class SceneLoading {
  public:
    /// A handle on no load: progress 0, never done.
    SceneLoading() = default;

    /// 0 when requested, 0.45 once the file is read, 0.9 once the objects are built, 1 when
    /// the scene is active. A failed load keeps the progress it had reached.
    float progress() const;
    /// True once the scene is active, or the load failed or was replaced by a later change.
    bool done() const;
    bool failed() const;
    /// Why the load failed; empty otherwise.
    const std::string& error() const;

    struct State {
        float progress = 0.0f;
        bool done = false;
        bool failed = false;
        std::string error;
    };

  private:
    friend class SceneDirector;
    explicit SceneLoading(std::shared_ptr<State> state) : state_(std::move(state)) {}

    std::shared_ptr<State> state_;
};

}  // namespace engine
