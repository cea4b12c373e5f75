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

/// The field of a file option.
std::optional<std::filesystem::path>& fileOption(RunnerOptions& options, const std::string& name) {
    if (name == "--input")
        return options.inputFile;
    if (name == "--record")
        return options.recordFile;
    if (name == "--replay")
        return options.replayFile;
    return options.dumpStateFile;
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
        const bool takesFile = option == "--input" || option == "--record" ||
                               option == "--replay" || option == "--dump-state";
        const bool takesValue = takesFile || option == "--scene" || option == "--frames" ||
                                option == "--seed" || option == "--data-dir" ||
                                option == "--assets";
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
        } else if (takesFile) {
            if (value.empty())
                return Result::failure("option " + option + " needs a file");
            fileOption(options, option) = value;
        } else if (value.empty()) {
            return Result::failure("option " + option + " needs a folder");
        } else if (option == "--data-dir") {
            options.dataDirectory = value;
        } else {
            options.assetsDirectory = value;
        }
    }
    if (options.replayFile) {
        for (const auto& [given, name] : {std::pair{options.scene.has_value(), "--scene"},
                                          std::pair{options.seed.has_value(), "--seed"},
                                          std::pair{options.frames.has_value(), "--frames"},
                                          std::pair{options.inputFile.has_value(), "--input"}}) {
            if (given) {
                return Result::failure(std::string("option ") + name +
                                       " cannot be given with --replay, which sets it");
            }
        }
    }
    return options;
}

std::string runnerUsage() {
    return "usage: game --headless [--scene NAME|INDEX] [--frames N] [--seed S] [--input FILE]\n"
           "                      [--record FILE] [--dump-state FILE] [--data-dir DIR]\n"
           "                      [--assets DIR]\n"
           "       game --headless --replay FILE [--record FILE] [--dump-state FILE]\n"
           "                      [--data-dir DIR] [--assets DIR]\n"
           "Runs the game without window or sound at 60 frames per second of game time, as\n"
           "fast as the machine allows, and prints the log.\n"
           "  --scene       scene name or build index in the scene list (default 0)\n"
           "  --frames      frames to run (default: to the input script's end line, else 60)\n"
           "  --seed        seed of the random numbers (default: a new one, logged)\n"
           "  --input       an input timeline that plays instead of the devices: one line per\n"
           "                event, FRAME down|up KEY, FRAME move DX DY, FRAME pointer X Y,\n"
           "                FRAME cursor locked|free, FRAME axis Horizontal|Vertical VALUE,\n"
           "                FRAME scroll NOTCHES, FRAME frametime SECONDS or FRAME end\n"
           "                (frames count from 0; # starts a comment)\n"
           "  --record      write this session (seed, scene, frame times, preferences at the\n"
           "                start, every input event) to FILE when the run ends\n"
           "  --replay      replay a recorded session frame for frame: the same log, final\n"
           "                preferences and object positions, bit for bit; it starts from the\n"
           "                recorded preferences and, without --data-dir, saves nothing\n"
           "  --dump-state  write the final state to FILE: each object's path, active flag,\n"
           "                position, rotation and scale as hex floats, then every preference\n"
           "  --data-dir    the player's data folder (default: the usual one for this user)\n"
           "  --assets      the assets folder (default: found beside the program)\n"
           "Exit codes: 0 done, 1 an output file could not be written, 2 refused (bad options,\n"
           "a bad input or replay file, a scene that cannot be loaded).\n";
}

}  // namespace game_app
