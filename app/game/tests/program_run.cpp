/*
 * Runs the game program through the shell and returns its exit code with all it printed, standard
 * error included.
 */
#include "app/game/tests/program_run.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace game_app {

ProgramRun runProgram(const std::string& arguments, const std::string& prefix) {
    const std::string command = prefix + std::string(GAME_PROGRAM) + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    if (pipe == nullptr)
        return {-1, ""};
    std::string output;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr)
        output += buffer.data();
    const int status = ::pclose(pipe);
    // An end without an exit status, such as by a signal, gives -1, as does a pipe that could not
    // be opened.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace game_app
