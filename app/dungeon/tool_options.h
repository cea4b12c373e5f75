#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/dungeon/layout_parameters.h"

namespace dungeon_tool {

enum class OutputFormat { Ascii, Json, Svg, Png };

/// Largest dungeon area accepted, so that generation, walls and pictures stay within a few GB.
inline constexpr std::int64_t kMaxCells = 16'000'000;  // e.g. 4000 x 4000
/// Largest number of rooms a parameter set may allow (see maxPossibleRooms); such a layout
/// takes about 1.5 GB with its walls.
inline constexpr std::int64_t kMaxRooms = 1'000'000;
/// Largest product of the possible rooms and the corridor width: wide corridors between many
/// rooms multiply the wall pieces.
inline constexpr std::int64_t kMaxRoomsTimesCorridorWidth = 16'000'000;

/// Everything the command line decides, validated: the layout can be generated as given.
struct ToolOptions {
    LayoutParameters layout;
    std::optional<std::uint64_t> seed;  ///< drawn from the system's entropy when absent
    OutputFormat format = OutputFormat::Ascii;
    std::optional<std::filesystem::path> output;  ///< standard output when absent
    bool walls = false;                           ///< add wall pieces and doorways
    bool help = false;                            ///< print the usage and nothing else
};

/// The options, or a one-line message that names the offending option and what it accepts.
struct ParsedOptions {
    std::optional<ToolOptions> options;
    std::string error;
};

/// Reads the arguments after the program name. Each option is `--name value` or
/// `--name=value`; a later repetition of an option overrides the earlier one.
ParsedOptions parseToolOptions(std::span<const std::string_view> arguments);

/// The text of --help: every option with its default and accepted range.
std::string usageText();

/// An upper bound on the rooms a layout with these parameters can have: every leaf space is at
/// least min(width, roomWidthMin) wide and min(length, roomLengthMin) long, and the partition
/// makes at most one split per iteration.
std::int64_t maxPossibleRooms(const LayoutParameters& layout);

}  // namespace dungeon_tool
