#pragma once

#include <filesystem>
#include <string>

#include "platform/base/outcome.h"

namespace engine {
class Engine;
}

namespace game_app {

/// The state of a run as text, for telling two runs apart bit for bit: the active scene, then
/// one line per object (depth first, in scene order) with its path, active flag, and world
/// position, rotation (quaternion x y z w) and scale as hex floats, then one line per
/// preference in key order.
///
///     scene "Sample"
///     object "Viewer/Eye" active 1 position 0x0p+0 0x1.b33334p+0 -0x1p+2 rotation ...
///     preference int "MoneyAmount" 5
std::string describeState(engine::Engine& engine);

/// Writes describeState to `file`, replacing it atomically.
engine::Outcome<void> writeStateDump(engine::Engine& engine, const std::filesystem::path& file);

}  // namespace game_app
