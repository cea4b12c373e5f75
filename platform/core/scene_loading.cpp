/*
 * Answers questions about a load from the state shared with SceneDirector, with neutral defaults
 * for a handle on no load.
 */
#include "platform/core/scene_loading.h"

namespace engine {

float SceneLoading::progress() const {
    return state_ ? state_->progress : 0.0f;
}

bool SceneLoading::done() const {
    return state_ && state_->done;
}

bool SceneLoading::failed() const {
    return state_ && state_->failed;
}

const std::string& SceneLoading::error() const {
    // Static, so the returned reference outlives the call.
    static const std::string kNone;
    return state_ ? state_->error : kNone;
}

}  // namespace engine
