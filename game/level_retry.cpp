#include "game/level_retry.h"

#include <optional>

#include "platform/core/engine.h"

namespace game {
namespace {

/// The build index of the level last started in this run.
struct LastLevel {
    std::optional<int> buildIndex;
};

}  // namespace

void LevelRetry::onStart() {
    LastLevel& last = engine().lasting<LastLevel>();
    if (remember)
        last.buildIndex = engine().scenes().activeBuildIndex();
    if (button)
        button->interactable = last.buildIndex.has_value();
}

void LevelRetry::Retry() {
    if (const std::optional<int> level = engine().lasting<LastLevel>().buildIndex)
        engine().scenes().change(*level);
}

}  // namespace game
