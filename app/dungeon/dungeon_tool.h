#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace dungeon_tool {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  ///< could not finish (standard output closed, ...)
inline constexpr int kExitUsage = 2;    ///< bad option or unwritable output file

/// The whole program on the arguments after its name: `out` receives the layout (or the usage
/// text), `err` the drawn seed and the error line. Returns the exit status. A file named by
/// --output is either written completely or left as it was.
int runDungeonTool(std::span<const std::string_view> arguments, std::ostream& out,
                   std::ostream& err);

}  // namespace dungeon_tool
