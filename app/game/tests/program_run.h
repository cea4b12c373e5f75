#pragma once

#include <string>

#include "platform/testing/program_run.h"

namespace game_app {

using engine::ProgramRun;

/// Runs the built `game` program with `arguments` (as a shell would split them); its
/// standard error goes into the output.
inline ProgramRun runProgram(const std::string& arguments) {
    return engine::runProgram(std::string(GAME_PROGRAM) + " " + arguments);
}

}  // namespace game_app
