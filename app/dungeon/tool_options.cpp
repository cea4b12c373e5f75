/*
 * Turns command line arguments into a ToolOptions or a one-line error, and builds the help text.
 * One table of layout options drives reading, range checks, messages and help, so a changed range
 * or name shows up in all of them. Parser takes the arguments in order and stops at the first
 * error or at --help. Checks that span several options wait until the last argument, since a later
 * one may override an earlier one. They compare the estimate from maxPossibleRooms with the limits
 * in the header.
 */
#include "app/dungeon/tool_options.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

#include "dungeon/layout_limits.h"

namespace dungeon_tool {

namespace {

using Limits = dungeon::LayoutLimits;

/// One layout parameter: its option name, the field it sets (whole number or fraction) and
/// what it accepts. The fraction ranges are those level designers are given for the level
/// builder's fields, so a value tuned here is valid in a level scene as well.
struct LayoutOption {
    std::string_view name;
    // Exactly one of the two member pointers is set. A non-null integerField marks a whole number,
    // and the code tests that one before it uses either.
    std::int32_t LayoutParameters::*integerField;
    float LayoutParameters::*fractionField;
    // A double holds every 32-bit integer and every float exactly, so casting a bound back to the
    // field's type restores it.
    double min;
    double max;
    std::string_view help;
};

constexpr LayoutOption integerOption(std::string_view name, std::int32_t LayoutParameters::*field,
                                     std::int32_t min, std::int32_t max, std::string_view help) {
    return {name, field, nullptr, static_cast<double>(min), static_cast<double>(max), help};
}

constexpr LayoutOption fractionOption(std::string_view name, float LayoutParameters::*field,
                                      float min, float max, std::string_view help) {
    return {name, nullptr, field, min, max, help};
}

// In the order of the generator's parameters.
constexpr LayoutOption kLayoutOptions[] = {
    integerOption("--width", &LayoutParameters::dungeonWidth, Limits::kMinSide, Limits::kMaxSide,
                  "dungeon extent along x"),
    integerOption("--length", &LayoutParameters::dungeonLength, Limits::kMinSide, Limits::kMaxSide,
                  "dungeon extent along y"),
    integerOption("--max-iterations", &LayoutParameters::maxIterations, 0, Limits::kMaxIterations,
                  "spaces the partition looks at"),
    integerOption("--room-width-min", &LayoutParameters::roomWidthMin, Limits::kMinSide,
                  Limits::kMaxSide, "narrowest space a split leaves"),
    integerOption("--room-length-min", &LayoutParameters::roomLengthMin, Limits::kMinSide,
                  Limits::kMaxSide, "shortest space a split leaves"),
    fractionOption("--bottom-corner-modifier", &LayoutParameters::roomBottomCornerModifier,
                   Limits::kBottomCornerModifierMin, Limits::kBottomCornerModifierMax,
                   "band of a room's bottom-left corner"),
    fractionOption("--top-corner-modifier", &LayoutParameters::roomTopCornerMidifier,
                   Limits::kTopCornerModifierMin, Limits::kTopCornerModifierMax,
                   "start of a room's top-right band"),
    integerOption("--room-offset", &LayoutParameters::roomOffset, 0, Limits::kMaxRoomOffset,
                  "margin inside each space"),
    integerOption("--corridor-width", &LayoutParameters::corridorWidth, Limits::kMinCorridorWidth,
                  Limits::kMaxCorridorWidth, "width of every corridor"),
};

// Without a precision, to_chars writes the shortest text that reads back as the same float, so
// 0.3f becomes "0.3", whatever the locale. It adds no terminating zero, hence the string built
// from two pointers; on an error the range is empty.
std::string formatFraction(float value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, error == std::errc() ? end : buffer);
}

// Accepts the text only when all of it is one number. from_chars skips no leading space and stops
// at the first character that does not fit, so "12x" ends at the x and fails the stop test. Empty
// text and values too large for Number come back as errors. For float, "nan" and "inf" do parse,
// so the caller's range test has to refuse them.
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

// The cast back to float lets the bound 0.3f print as 0.3; the shortest text for the widened
// double would be 0.30000001192092896.
std::string boundText(const LayoutOption& option, double bound) {
    return option.integerField != nullptr ? std::to_string(static_cast<std::int64_t>(bound))
                                          : formatFraction(static_cast<float>(bound));
}

std::string rangeText(const LayoutOption& option) {
    return boundText(option, option.min) + " to " + boundText(option, option.max);
}

std::string acceptedRange(const LayoutOption& option) {
    return (option.integerField != nullptr ? "a whole number from " : "a number from ") +
           rangeText(option);
}

std::string valueText(const LayoutOption& option, const LayoutParameters& layout) {
    return option.integerField != nullptr ? std::to_string(layout.*option.integerField)
                                          : formatFraction(layout.*option.fractionField);
}

// The quotes show where the rejected text begins and ends, which makes a leading space as in ' 12'
// visible.
std::string expected(std::string_view name, const std::string& what, std::string_view got) {
    return std::string(name) + ": expected " + what + ", got '" + std::string(got) + "'";
}

// The upper bound is unsigned because the seed's maximum does not fit in a signed 64-bit number.
std::string integerRange(std::int64_t min, std::uint64_t max) {
    return "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
}

// The match is exact and case-sensitive, so "PNG" is not a format.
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
    // Widening one factor first makes the product 64-bit; two sides of 100000 give 10000000000,
    // more than 32 bits hold.
    const std::int64_t cells = std::int64_t{layout.dungeonWidth} * layout.dungeonLength;
    if (cells > kMaxCells) {
        return "--width " + std::to_string(layout.dungeonWidth) + " and --length " +
               std::to_string(layout.dungeonLength) + " make " + std::to_string(cells) +
               " cells; at most " + std::to_string(kMaxCells) + " are accepted (e.g. 4000 x 4000)";
    }
    const std::int64_t rooms = maxPossibleRooms(layout);
    if (rooms > kMaxRooms) {
        return "--room-width-min " + std::to_string(layout.roomWidthMin) + ", --room-length-min " +
               std::to_string(layout.roomLengthMin) + " and --max-iterations " +
               std::to_string(layout.maxIterations) + " allow up to " + std::to_string(rooms) +
               " rooms in a " + std::to_string(layout.dungeonWidth) + " x " +
               std::to_string(layout.dungeonLength) + " dungeon; at most " +
               std::to_string(kMaxRooms) +
               " are accepted (raise the minimums or lower --max-iterations)";
    }
    // The check above has already capped rooms at kMaxRooms, so this product cannot overflow. With
    // 1000000 rooms a corridor width of 16 just passes.
    if (rooms * layout.corridorWidth > kMaxRoomsTimesCorridorWidth) {
        return "--corridor-width " + std::to_string(layout.corridorWidth) + " with up to " +
               std::to_string(rooms) + " rooms is beyond the limit of " +
               std::to_string(kMaxRoomsTimesCorridorWidth) +
               " for rooms x corridor width (narrow the corridors or raise the room minimums)";
    }
    // Has to wait for the end of the arguments, because --output may come after --format.
    if (options.format == OutputFormat::Png && !options.output) {
        return "--format png needs --output FILE (a picture is not written to the terminal)";
    }
    // An empty string means no objection; run() tests for exactly that.
    return {};
}

/// Walks the arguments; holds the option being read and the value it was given.
class Parser {
  public:
    // Keeps a view of the caller's arguments, not a copy, so they must outlive the parser.
    explicit Parser(std::span<const std::string_view> arguments) : arguments_(arguments) {}

    // Each pass reads one option, and value() may consume the argument after it, so next_ points
    // at an unread argument whenever the loop starts again.
    ParsedOptions run() {
        while (next_ < arguments_.size() && error_.empty()) {
            readOption(arguments_[next_++]);
            // Comes before the combination checks, so --format png --help prints the usage
            // although no output file was named. An error in an earlier argument still wins, since
            // it ends the loop first.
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
        // Only the first equals sign splits, so --output=a=b names the file a=b. Without one,
        // equals is npos and substr takes the whole argument.
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        if (equals != std::string_view::npos) {
            inlineValue_ = argument.substr(equals + 1);
        } else {
            // Drops the value of the previous option. Otherwise --length=40 --width 50 would give
            // the width 40 and leave 50 as an unexpected argument.
            inlineValue_.reset();
        }

        if (name == "--help" || name == "--walls") {
            // True for --walls= as well, because an empty value is still a value. The flags do not
            // call value(), so the argument after them is read as the next option.
            if (inlineValue_) {
                error_ = std::string(name) + " takes no value";
            } else {
                (name == "--help" ? options_.help : options_.walls) = true;
            }
            return;
        }
        for (const LayoutOption& option : kLayoutOptions) {
            if (name == option.name) {
                readLayoutValue(option);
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
        // An inline value is taken as it stands, even when it is empty or starts with "--".
        if (inlineValue_) {
            return inlineValue_;
        }
        // A single dash is let through as a value, so --width -5 is answered with the accepted
        // range and not as a missing value.
        if (next_ < arguments_.size() && !arguments_[next_].starts_with("--")) {
            return arguments_[next_++];
        }
        // Sets the error here, so a caller that gets nullopt only has to return.
        error_ = std::string(name) + " needs a value: " + what;
        return std::nullopt;
    }

    void readLayoutValue(const LayoutOption& option) {
        const std::string what = acceptedRange(option);
        const auto text = value(option.name, what);
        if (!text) {
            return;
        }
        if (option.integerField != nullptr) {
            // Parsed in 64 bits and compared before narrowing, so the cast to 32 bits cannot
            // change the number; 2147483648 is refused instead of wrapping.
            const auto number = parseNumber<std::int64_t>(*text);
            if (number && *number >= static_cast<std::int64_t>(option.min) &&
                *number <= static_cast<std::int64_t>(option.max)) {
                options_.layout.*option.integerField = static_cast<std::int32_t>(*number);
                return;
            }
        } else {
            // Text and bounds are compared as float, so a typed 0.3 equals the bound 0.3f and is
            // accepted.
            const auto number = parseNumber<float>(*text);
            // Written so that NaN fails the range test as well.
            if (number && *number >= static_cast<float>(option.min) &&
                *number <= static_cast<float>(option.max)) {
                options_.layout.*option.fractionField = *number;
                return;
            }
        }
        // Reached for text that is no number and for a number out of range alike; the field keeps
        // the value it had.
        error_ = expected(option.name, what, *text);
    }

    void readSeed() {
        const std::string what = integerRange(0, std::numeric_limits<std::uint64_t>::max());
        const auto text = value("--seed", what);
        if (!text) {
            return;
        }
        // The accepted range is the whole type, so parsing alone decides: from_chars takes no
        // minus sign for unsigned types and reports 18446744073709551616 as out of range.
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
    // Index of the first unread argument; both run() and value() advance it.
    std::size_t next_ = 0;
    // The text after the equals sign of the current argument: unset without the sign, set but
    // empty for --name=.
    std::optional<std::string_view> inlineValue_;
    // Starts with the defaults, so an option that is not given keeps its default.
    ToolOptions options_;
    // Empty as long as nothing went wrong; a message here ends the loop in run().
    std::string error_;
};

// Fills up to column 34 so that the descriptions line up. "  --bottom-corner-modifier F" has 28
// characters and gets 6 spaces; a text of 34 or more still gets one.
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
    // The sides and room minimums must be at least 1, or the divisions below fail. Taking the
    // smaller of side and minimum keeps each quotient at 1 or more, as even a dungeon smaller than
    // the minimum is one space.
    const std::int64_t narrowest = std::min(layout.dungeonWidth, layout.roomWidthMin);
    const std::int64_t shortest = std::min(layout.dungeonLength, layout.roomLengthMin);
    // Each division rounds down, because a leftover strip narrower than the minimum holds no
    // further space: a side of 10 with a minimum of 4 counts 2.
    const std::int64_t byArea =
        (std::int64_t{layout.dungeonWidth} / narrowest) * (layout.dungeonLength / shortest);
    // The partition starts with one space and each split adds one, hence the + 1. It is added in
    // 64 bits, since maxIterations may be the largest 32-bit value.
    return std::min(byArea, std::int64_t{layout.maxIterations} + 1);
}

std::string usageText() {
    // A fresh LayoutParameters is also what ToolOptions starts from, so the defaults printed are
    // those that apply.
    const LayoutParameters defaults;
    std::string text =
        "usage: dungeon [options]\n"
        "Generates a dungeon layout (rooms, then corridors) and prints or writes it.\n"
        "\n"
        "Layout:\n";
    for (const LayoutOption& option : kLayoutOptions) {
        text += paddedName(option.name, option.integerField != nullptr ? "N" : "F") +
                std::string(option.help) + " (default " + valueText(option, defaults) + "; " +
                rangeText(option) + ")\n";
    }
    text += "  width x length is at most " + std::to_string(kMaxCells) +
            " cells; the room minimums with --max-iterations may allow\n"
            "  at most " +
            std::to_string(kMaxRooms) + " rooms, and those rooms x --corridor-width is at most " +
            std::to_string(kMaxRoomsTimesCorridorWidth) +
            ".\n"
            "\n"
            "Output:\n" +
            paddedName("--seed", "N") + "layout seed (drawn and reported on stderr when absent)\n" +
            paddedName("--format", "FORMAT") + "ascii (default), json, svg or png\n" +
            paddedName("--output", "FILE") +
            "write to FILE instead of standard output (required for png)\n" +
            paddedName("--walls", "") + "add the wall pieces and doorways of the level\n" +
            paddedName("--help", "") +
            "show this text\n"
            "\n"
            "The same seed and options always give the same output. Exit status: 0 done,\n"
            "2 bad option or unwritable output.\n";
    return text;
}

}  // namespace dungeon_tool
