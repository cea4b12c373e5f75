#include "app/game/runner_options.h"

#include <charconv>
#include <limits>

namespace game_app {
namespace {

using engine::Outcome;

/// A whole number from `text`, all of it, within [0, max].
template <typename T>
std::optional<T> wholeNumber(const std::string& text, T max) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value < 0 || value > max) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

Outcome<RunnerOptions> parseRunnerOptions(const std::vector<std::string>& arguments) {
    using Result = Outcome<RunnerOptions>;
    RunnerOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--headless") {
            options.headless = true;
            continue;
        }
        if (option == "--help" || option == "-h") {
            options.help = true;
            continue;
        }
        const bool takesValue = option == "--scene" || option == "--frames" || option == "--seed" ||
                                option == "--data-dir" || option == "--assets";
        if (!takesValue)
            return Result::failure("unknown option " + option + " (see --help)");
        if (i + 1 >= arguments.size())
            return Result::failure("option " + option + " needs a value");
        const std::string& value = arguments[++i];
        if (option == "--scene") {
            if (value.empty())
                return Result::failure("option --scene needs a scene name or build index");
            options.scene = value;
        } else if (option == "--frames") {
            const auto frames =
                wholeNumber<std::int64_t>(value, std::numeric_limits<std::int64_t>::max());
            if (!frames) {
                return Result::failure(
                    "option --frames expects a whole number of frames, 0 or more; got \"" + value +
                    "\"");
            }
            options.frames = *frames;
        } else if (option == "--seed") {
            const auto seed =
                wholeNumber<std::uint64_t>(value, std::numeric_limits<std::uint64_t>::max());
            if (!seed) {
                return Result::failure(
                    "option --seed expects a whole number from 0 to 18446744073709551615; got \"" +
                    value + "\"");
            }
            options.seed = *seed;
        } else if (value.empty()) {
            return Result::failure("option " + option + " needs a folder");
        } else if (option == "--data-dir") {
            options.dataDirectory = value;
        } else {
            options.assetsDirectory = value;
        }
    }
    return options;
}

std::string runnerUsage() {
    return "usage: game --headless [--scene NAME|INDEX] [--frames N] [--seed S]\n"
           "                      [--data-dir DIR] [--assets DIR]\n"
           "Runs the game without window or sound at 60 frames per second of game time, as\n"
           "fast as the machine allows, and prints the log.\n"
           "  --scene     scene name or build index in the scene list (default 0)\n"
           "  --frames    frames to run (default 60)\n"
           "  --seed      seed of the random numbers (default: a new one, logged)\n"
           "  --data-dir  the player's data folder (default: the usual one for this user)\n"
           "  --assets    the assets folder (default: found beside the program)\n";
}

}  // namespace game_app
