#pragma once

#include <filesystem>
#include <string>

namespace engine {

/// What a program started by a test did.
struct ProgramRun {
    /// The exit status; -1 when the program could not be started or was ended by a signal.
    int exitCode = -1;
    /// Standard output, followed in the order written by standard error unless kept apart.
    std::string output;
    /// Standard error when ProgramOptions::separateErrors is set, else empty.
    std::string errors;
};

/// How runProgram starts the program.
struct ProgramOptions {
    /// Where it runs; empty for the test's own working folder.
    std::filesystem::path workingDirectory{};
    /// Collect standard error in ProgramRun::errors instead of in the output.
    bool separateErrors = false;
};

/// Put before a command line, runs a windowed program in a virtual display. Under the
/// sanitizers the program's leak check at exit is left out: the software renderer's and the
/// sound mixer's threads are still winding down when the leak checker stops the world, which
/// now and then crashes the checker itself ("Tracer caught signal 11") and fails a sound run.
/// Memory errors are still caught; leaks are checked by the in-process rendering tests.
inline constexpr const char* kInVirtualDisplay =
    "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" xvfb-run -a ";

/// Runs `commandLine` through /bin/sh (so it is split into words, and may be prefixed by
/// a wrapper such as "xvfb-run -a") and waits for it, collecting what it writes. The
/// program reads no input.
ProgramRun runProgram(const std::string& commandLine, const ProgramOptions& options = {});

}  // namespace engine
