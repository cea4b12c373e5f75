#pragma once

#include <string>

namespace game_app {

/// What the built `game` program did.
struct ProgramRun {
    int exitCode;
    std::string output;  ///< standard output and standard error together
};

/// Runs the built `game` program with `arguments` (as a shell would split them); `prefix`
/// goes before it (a virtual display: "xvfb-run -a ").
ProgramRun runProgram(const std::string& arguments, const std::string& prefix = "");

}  // namespace game_app
