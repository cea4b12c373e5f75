/*
 * Program entry: parses the arguments, finds the path of the running executable, from which the
 * assets folder is searched, and hands over to runGame. An exception that reaches this level is
 * printed as one line and ends with the refused exit code.
 */
#include <exception>
#include <filesystem>
#include <iostream>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "app/game/game_runner.h"
#include "app/game/runner_options.h"

int main(int argc, char** argv) {
    // Whatever escapes the run ends it with one line, not an abort and a core file.
    try {
        // Skips the program name; with argc 0 the range is simply empty.
        const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
        const auto options = game_app::parseRunnerOptions(arguments);
        if (!options) {
            std::cerr << "game: " << options.error() << "\n";
            return game_app::kExitRefused;
        }
        std::error_code error;
        std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
        // Without a readable /proc link, the path is made from argv[0] and the current folder.
        if (error)
            executable = std::filesystem::absolute(argc > 0 ? argv[0] : "game", error);
        return game_app::runGame(options.value(), executable, std::cout, std::cerr);
    } catch (const std::bad_alloc&) {
        std::cerr << "game: out of memory\n";
    } catch (const std::exception& error) {
        std::cerr << "game: " << error.what() << "\n";
    } catch (...) {
        std::cerr << "game: stopped by an unexpected error\n";
    }
    return game_app::kExitRefused;
}
