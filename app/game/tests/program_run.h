#pragma once

#include <string>

namespace game_app {

/// What the built `game` program did.
struct ProgramRun {
    int exitCode;
    std::string output;  ///< standard output and standard error together
};

/// Runs the built `game` program with `arguments` (as a shell would split them).
ProgramRun runProgram(const std::string& arguments);

}  // namespace game_app
