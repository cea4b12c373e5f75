#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "app/game/game_runner.h"
#include "app/game/runner_options.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto options = game_app::parseRunnerOptions(arguments);
    if (!options) {
        std::cerr << "game: " << options.error() << "\n";
        return game_app::kExitRefused;
    }
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        executable = std::filesystem::absolute(argv[0], error);
    return game_app::runGame(options.value(), executable, std::cout, std::cerr);
}
