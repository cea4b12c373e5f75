#include "app/dungeon/tool_options.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

namespace dungeon_tool {

namespace {

constexpr std::int32_t kMaxSide = 100'000;
constexpr std::int32_t kMaxCorridorWidth = 100;

/// One integer layout parameter: its option name, where it goes and what it accepts.
struct IntegerOption {
    std::string_view name;
    std::int32_t LayoutParameters::*field;
    std::int32_t min;
    std::int32_t max;
    std::string_view help;
};

/// One fractional layout parameter. The ranges are those level designers are given for the
/// level builder's fields, so a value tuned here is valid in a level scene as well.
struct FractionOption {
    std::string_view name;
    float LayoutParameters::*field;
    float min;
    float max;
    std::string_view help;
};

constexpr IntegerOption kIntegerOptions[] = {
    {"--width", &LayoutParameters::dungeonWidth, 1, kMaxSide, "dungeon extent along x"},
    {"--length", &LayoutParameters::dungeonLength, 1, kMaxSide, "dungeon extent along y"},
    {"--max-iterations", &LayoutParameters::maxIterations, 0,
     std::numeric_limits<std::int32_t>::max(), "spaces the partition looks at (0: one room)"},
    {"--room-width-min", &LayoutParameters::roomWidthMin, 1, kMaxSide,
     "narrowest space a split may leave"},
    {"--room-length-min", &LayoutParameters::roomLengthMin, 1, kMaxSide,
     "shortest space a split may leave"},
    {"--room-offset", &LayoutParameters::roomOffset, 0, 2, "margin inside each space"},
    {"--corridor-width", &LayoutParameters::corridorWidth, 1, kMaxCorridorWidth,
     "width of every corridor"},
};

constexpr FractionOption kFractionOptions[] = {
    {"--bottom-corner-modifier", &LayoutParameters::roomBottomCornerModifier, 0.0f, 0.3f,
     "band of a room's bottom-left corner"},
    {"--top-corner-modifier", &LayoutParameters::roomTopCornerMidifier, 0.7f, 1.0f,
     "start of the band of a room's top-right corner"},
};

std::string formatFraction(float value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, error == std::errc() ? end : buffer);
}

template <typename Number>
std::optional<Number> parseNumber(std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::string expected(std::string_view name, const std::string& what, std::string_view got) {
    return std::string(name) + ": expected " + what + ", got '" + std::string(got) + "'";
}

std::string integerRange(std::int64_t min, std::uint64_t max) {
    return "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
}

std::optional<OutputFormat> formatNamed(std::string_view text) {
    constexpr std::pair<std::string_view, OutputFormat> kFormats[] = {
        {"ascii", OutputFormat::Ascii},
        {"json", OutputFormat::Json},
        {"svg", OutputFormat::Svg},
        {"png", OutputFormat::Png},
    };
    for (const auto& [name, format] : kFormats) {
        if (text == name) {
            return format;
        }
    }
    return std::nullopt;
}

/// Checks that need several options at once; they run after every option was read.
std::string combinationError(const ToolOptions& options) {
    const LayoutParameters& layout = options.layout;
    const std::int64_t cells = std::int64_t{layout.dungeonWidth} * layout.dungeonLength;
    if (cells > kMaxCells) {
        return "--width " + std::to_string(layout.dungeonWidth) + " and --length " +
               std::to_string(layout.dungeonLength) + " make " + std::to_string(cells) +
               " cells; at most " + std::to_string(kMaxCells) + " are accepted (e.g. 4000 x 4000)";
    }
    const std::int64_t rooms = maxPossibleRooms(layout);
    if (rooms > kMaxRooms) {
        return "--room-width-min " + std::to_string(layout.roomWidthMin) +
               " and --room-length-min " + std::to_string(layout.roomLengthMin) +
               " allow up to " + std::to_string(rooms) + " rooms in this dungeon; at most " +
               std::to_string(kMaxRooms) +
               " are accepted (raise the minimums or lower --max-iterations)";
    }
    if (options.format == OutputFormat::Png && !options.output) {
        return "--format png needs --output FILE (a picture is not written to the terminal)";
    }
    return {};
}

/// Walks the arguments; holds the option being read and the value it was given.
class Parser {
public:
    explicit Parser(std::span<const std::string_view> arguments) : arguments_(arguments) {}

    ParsedOptions run() {
        while (next_ < arguments_.size() && error_.empty()) {
            readOption(arguments_[next_++]);
            if (options_.help) {
                return {options_, {}};
            }
        }
        if (error_.empty()) {
            error_ = combinationError(options_);
        }
        if (!error_.empty()) {
            return {std::nullopt, error_};
        }
        return {options_, {}};
    }

private:
    void readOption(std::string_view argument) {
        if (!argument.starts_with("--")) {
            error_ = "unexpected argument '" + std::string(argument) +
                     "' (every setting is an option such as --width 120; try --help)";
            return;
        }
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        if (equals != std::string_view::npos) {
            inlineValue_ = argument.substr(equals + 1);
        } else {
            inlineValue_.reset();
        }

        if (name == "--help" || name == "--walls") {
            if (inlineValue_) {
                error_ = std::string(name) + " takes no value";
            } else {
                (name == "--help" ? options_.help : options_.walls) = true;
            }
            return;
        }
        for (const IntegerOption& option : kIntegerOptions) {
            if (name == option.name) {
                readInteger(option);
                return;
            }
        }
        for (const FractionOption& option : kFractionOptions) {
            if (name == option.name) {
                readFraction(option);
                return;
            }
        }
        if (name == "--seed") {
            readSeed();
        } else if (name == "--format") {
            readFormat();
        } else if (name == "--output") {
            readOutput();
        } else {
            error_ = "unknown option '" + std::string(name) + "' (try --help)";
        }
    }

    /// The option's value, from `--name=value` or from the next argument. A next argument that
    /// starts with "--" is the next option, so the value is missing.
    std::optional<std::string_view> value(std::string_view name, const std::string& what) {
        if (inlineValue_) {
            return inlineValue_;
        }
        if (next_ < arguments_.size() && !arguments_[next_].starts_with("--")) {
            return arguments_[next_++];
        }
        error_ = std::string(name) + " needs a value: " + what;
        return std::nullopt;
    }

    void readInteger(const IntegerOption& option) {
        const std::string what =
            integerRange(option.min, static_cast<std::uint64_t>(option.max));
        const auto text = value(option.name, what);
        if (!text) {
            return;
        }
        const auto number = parseNumber<std::int64_t>(*text);
        if (!number || *number < option.min || *number > option.max) {
            error_ = expected(option.name, what, *text);
            return;
        }
        options_.layout.*option.field = static_cast<std::int32_t>(*number);
    }

    void readFraction(const FractionOption& option) {
        const std::string what =
            "a number from " + formatFraction(option.min) + " to " + formatFraction(option.max);
        const auto text = value(option.name, what);
        if (!text) {
            return;
        }
        const auto number = parseNumber<float>(*text);
        // Written so that NaN fails the range test as well.
        if (!number || !(*number >= option.min && *number <= option.max)) {
            error_ = expected(option.name, what, *text);
            return;
        }
        options_.layout.*option.field = *number;
    }

    void readSeed() {
        const std::string what = integerRange(0, std::numeric_limits<std::uint64_t>::max());
        const auto text = value("--seed", what);
        if (!text) {
            return;
        }
        const auto number = parseNumber<std::uint64_t>(*text);
        if (!number) {
            error_ = expected("--seed", what, *text);
            return;
        }
        options_.seed = *number;
    }

    void readFormat() {
        const std::string what = "ascii, json, svg or png";
        const auto text = value("--format", what);
        if (!text) {
            return;
        }
        const auto format = formatNamed(*text);
        if (!format) {
            error_ = expected("--format", what, *text);
            return;
        }
        options_.format = *format;
    }

    void readOutput() {
        const auto text = value("--output", "a file name");
        if (!text) {
            return;
        }
        if (text->empty()) {
            error_ = expected("--output", "a file name", *text);
            return;
        }
        options_.output = std::filesystem::path(*text);
    }

    std::span<const std::string_view> arguments_;
    std::size_t next_ = 0;
    std::optional<std::string_view> inlineValue_;
    ToolOptions options_;
    std::string error_;
};

std::string paddedName(std::string_view name, std::string_view argument) {
    std::string text = "  " + std::string(name) + " " + std::string(argument);
    text.resize(std::max<std::size_t>(text.size() + 1, 34), ' ');
    return text;
}

}  // namespace

ParsedOptions parseToolOptions(std::span<const std::string_view> arguments) {
    return Parser(arguments).run();
}

std::int64_t maxPossibleRooms(const LayoutParameters& layout) {
    const std::int64_t narrowest = std::min(layout.dungeonWidth, layout.roomWidthMin);
    const std::int64_t shortest = std::min(layout.dungeonLength, layout.roomLengthMin);
    const std::int64_t byArea =
        (std::int64_t{layout.dungeonWidth} / narrowest) * (layout.dungeonLength / shortest);
    return std::min(byArea, std::int64_t{layout.maxIterations} + 1);
}

std::string usageText() {
    const LayoutParameters defaults;
    std::string text =
        "usage: dungeon [options]\n"
        "Generates a dungeon layout (rooms, then corridors) and prints or writes it.\n"
        "\n"
        "Layout (default, accepted range):\n";
    for (const IntegerOption& option : kIntegerOptions) {
        text += paddedName(option.name, "N") + std::string(option.help) + " (" +
                std::to_string(defaults.*option.field) + ", " + std::to_string(option.min) +
                " to " + std::to_string(option.max) + ")\n";
    }
    for (const FractionOption& option : kFractionOptions) {
        text += paddedName(option.name, "F") + std::string(option.help) + " (" +
                formatFraction(defaults.*option.field) + ", " + formatFraction(option.min) +
                " to " + formatFraction(option.max) + ")\n";
    }
    text += "  width x length is at most " + std::to_string(kMaxCells) +
            " cells, and the room minimums with --max-iterations may allow at most " +
            std::to_string(kMaxRooms) + " rooms.\n"
            "\n"
            "Output:\n" +
            paddedName("--seed", "N") +
            "seed of the layout (drawn and reported on standard error when absent)\n" +
            paddedName("--format", "FORMAT") + "ascii (default), json, svg or png\n" +
            paddedName("--output", "FILE") +
            "write to FILE instead of standard output (required for png)\n" +
            paddedName("--walls", "") + "add the wall pieces and doorways of the level\n" +
            paddedName("--help", "") + "show this text\n"
            "\n"
            "The same seed and options always give the same output. Exit status: 0 done,\n"
            "2 bad option or unwritable output.\n";
    return text;
}

}  // namespace dungeon_tool
