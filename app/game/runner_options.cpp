/*
 * Parses the command line into RunnerOptions and holds the usage text. parseRunnerOptions first
 * walks the arguments once, checking each value by itself through wholeNumber and windowSize and
 * storing it, then checks the combinations that cannot go together. The first problem found ends
 * parsing with a message, so a returned RunnerOptions has passed all these checks. Files and
 * folders are not opened here; whether they exist shows when the run uses them.
 */
#include "app/game/runner_options.h"

#include <charconv>
#include <limits>

#include "platform/image/image.h"

namespace game_app {
namespace {

using engine::Outcome;

/// A whole number from `text`, all of it, within [0, max].
template <typename T>
std::optional<T> wholeNumber(const std::string& text, T max) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // "60x" fails because parsing stops before the end, a number too large for T fails through the
    // error code, and "-5" fails as negative for a signed T or as unparsable for an unsigned one.
    // A leading "+" or space is refused as well, since from_chars skips neither.
    if (text.empty() || error != std::errc() || stop != end || value < 0 || value > max) {
        return std::nullopt;
    }
    return value;
}

/// Smallest window side accepted; below it nothing is recognisable. Unit: pixels.
constexpr std::int32_t kSmallestWindowSide = 16;

/// "WIDTH x HEIGHT" as in "1280x720": each side at least kSmallestWindowSide, and small
/// enough that a screenshot of it can be written.
std::optional<std::pair<std::int32_t, std::int32_t>> windowSize(const std::string& text) {
    // For "1280x720" the cross is at 4, giving "1280" and "720". In "1280x720x2" the second part
    // is "720x2", which wholeNumber refuses. A capital X is not accepted.
    const std::size_t cross = text.find('x');
    if (cross == std::string::npos)
        return std::nullopt;
    const auto width = wholeNumber<std::int32_t>(text.substr(0, cross), engine::Image::kMaxSide);
    const auto height = wholeNumber<std::int32_t>(text.substr(cross + 1), engine::Image::kMaxSide);
    // Both sides can be within their limit and the area still too large: 16384x16384 is 268435456
    // pixels and is refused, while 8192x8192 is exactly 67108864 and passes. The product is taken
    // in 64 bits so that it cannot overflow.
    if (!width || !height || *width < kSmallestWindowSide || *height < kSmallestWindowSide ||
        std::int64_t{*width} * *height > engine::Image::kMaxPixels) {
        return std::nullopt;
    }
    return std::pair{*width, *height};
}

/// The field of a file option.
std::optional<std::filesystem::path>& fileOption(RunnerOptions& options, const std::string& name) {
    // Names that match none of the tests fall through to the state dump, so call this for the
    // options listed in takesFile alone. A new file option needs an entry both there and here.
    if (name == "--input")
        return options.inputFile;
    if (name == "--record")
        return options.recordFile;
    if (name == "--replay")
        return options.replayFile;
    if (name == "--screenshot")
        return options.screenshotFile;
    return options.dumpStateFile;
}

}  // namespace

// An option given twice keeps its last value, as each one overwrites its field; scene files after
// --check-scenes add up instead.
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
            // Parsing goes on after this, so a bad option next to --help is still reported as an
            // error instead of showing the help.
            options.help = true;
            continue;
        }
        if (option == "--fullscreen") {
            options.fullscreen = true;
            continue;
        }
        if (option == "--check-scenes") {
            options.checkScenes = true;
            // The scene files to check besides the list run up to the next option.
            while (i + 1 < arguments.size() && !arguments[i + 1].starts_with("-"))
                options.scenesToCheck.emplace_back(arguments[++i]);
            continue;
        }
        // Options without a value have been handled above with `continue`. What remains either
        // takes exactly one value or is unknown, and takesFile also picks the branch that stores a
        // path.
        const bool takesFile = option == "--input" || option == "--record" ||
                               option == "--replay" || option == "--dump-state" ||
                               option == "--screenshot";
        const bool takesValue = takesFile || option == "--scene" || option == "--frames" ||
                                option == "--seed" || option == "--data-dir" ||
                                option == "--assets" || option == "--size";
        if (!takesValue)
            return Result::failure("unknown option " + option + " (see --help)");
        if (i + 1 >= arguments.size())
            return Result::failure("option " + option + " needs a value");
        // The next argument is taken as the value even when it starts with a dash, so "--frames
        // -5" gets the message about whole numbers and not one about an unknown option.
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
            // 0 is a valid count and differs from leaving the option out, which lets planRun
            // choose the length.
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
        } else if (option == "--size") {
            const auto size = windowSize(value);
            if (!size) {
                // The limits are written out in this message, so it must be edited along with
                // kSmallestWindowSide or the limits in engine::Image.
                return Result::failure(
                    "option --size expects WIDTHxHEIGHT in pixels, each side from 16 to 16384 and "
                    "at most 67108864 pixels in all (e.g. 1280x720); got \"" +
                    value + "\"");
            }
            options.windowWidth = size->first;
            options.windowHeight = size->second;
            // Remembers that the option was given, since a size equal to the default could not be
            // told from no size in the check against --headless.
            options.windowSizeGiven = true;
        } else if (takesFile) {
            if (value.empty())
                return Result::failure("option " + option + " needs a file");
            fileOption(options, option) = value;
        } else if (value.empty()) {
            // The two options left here, --data-dir and --assets, both name a folder, so they
            // share this check for an empty value.
            return Result::failure("option " + option + " needs a folder");
        } else if (option == "--data-dir") {
            options.dataDirectory = value;
        } else {
            options.assetsDirectory = value;
        }
    }
    // The combinations are checked after the loop so that the order of the options does not
    // matter: "--size 1280x720 --headless" and the reverse are refused alike. When several clash,
    // the message names the first in this list.
    if (options.headless) {
        for (const auto& [given, name] :
             {std::pair{options.windowSizeGiven, "--size"},
              std::pair{options.fullscreen, "--fullscreen"},
              std::pair{options.screenshotFile.has_value(), "--screenshot"}}) {
            if (given) {
                return Result::failure(std::string("option ") + name +
                                       " needs the window; leave out --headless");
            }
        }
    }
    // An optional without a value does not equal 0, so a screenshot without --frames passes and
    // gets the default count from planRun.
    if (options.screenshotFile && options.frames == 0)
        return Result::failure("option --screenshot needs at least one frame to show");
    // The recording supplies scene, seed, frame count and input, so a second source for one of
    // them is refused here rather than silently ignored by planRun. --record is not in the list: a
    // replay can be recorded again.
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

// The defaults and limits in this text are typed by hand, such as 60 frames, 1280x720 and the exit
// codes, so a change to one of them in the code has to be repeated here.
std::string runnerUsage() {
    return "usage: game --headless [--scene NAME|INDEX] [--frames N] [--seed S] [--input FILE]\n"
           "                      [--record FILE] [--dump-state FILE] [--data-dir DIR]\n"
           "                      [--assets DIR]\n"
           "       game --headless --replay FILE [--record FILE] [--dump-state FILE]\n"
           "                      [--data-dir DIR] [--assets DIR]\n"
           "       game [--size WxH] [--fullscreen] [--screenshot FILE] [the options above]\n"
           "       game --check-scenes [SCENE_FILE...] [--assets DIR]\n"
           "With --headless, runs the game without window or sound at 60 frames per second of\n"
           "game time, as fast as the machine allows, and prints the log. Without it, opens the\n"
           "window at the main menu (build index 0) and plays at real time until the window is\n"
           "closed or Quit is chosen (Escape pauses a level and frees the mouse); replays and\n"
           "input scripts keep their frame times there too.\n"
           "  --scene       scene name or build index in the scene list (default 0)\n"
           "  --frames      frames to run (default: to the input script's end line, else 60;\n"
           "                with the window and without --screenshot: until it is closed)\n"
           "  --seed        seed of the random numbers (default: a new one, logged)\n"
           "  --input       an input timeline that plays instead of the devices: one line per\n"
           "                event, FRAME down|up KEY, FRAME move DX DY, FRAME pointer X Y,\n"
           "                FRAME cursor locked|free, FRAME axis Horizontal|Vertical VALUE,\n"
           "                FRAME scroll NOTCHES, FRAME touch down|move|up FINGER X Y,\n"
           "                FRAME frametime SECONDS or FRAME end\n"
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
           "  --size        the window's size in pixels, e.g. 1280x720 (the default)\n"
           "  --fullscreen  fill the screen at the desktop's resolution\n"
           "  --screenshot  run --frames frames (default 60) of 1/60 s in a hidden window, write\n"
           "                the last as a PNG to FILE and exit; needs no display\n"
           "  --check-scenes  load every scene of the scene list and each SCENE_FILE given "
           "(inside\n"
           "                the assets folder), print each fault with its file and place, and\n"
           "                exit: 0 when all load, else 2\n"
           "Exit codes: 0 done, 1 an output file could not be written, 2 refused (bad options,\n"
           "a bad input or replay file, a scene that cannot be loaded, no display or no OpenGL "
           "3.3\n"
           "for the window).\n";
}

}  // namespace game_app
