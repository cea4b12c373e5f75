// Fuzz target: any command line given to the dungeon tool is a set of options it can
// generate from, or a one-line refusal. The input is the arguments, one per line.
#include <cstdlib>
#include <string_view>
#include <vector>

#include "app/dungeon/tool_options.h"
#include "platform/testing/fuzz_target.h"

GLOOM_FUZZ_TARGET(DungeonOptions) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> arguments;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        arguments.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    const dungeon_tool::ParsedOptions parsed = dungeon_tool::parseToolOptions(arguments);
    if (parsed.options.has_value() == !parsed.error.empty())
        std::abort();  // exactly one of options and message
    if (parsed.options &&
        dungeon_tool::maxPossibleRooms(parsed.options->layout) > dungeon_tool::kMaxRooms)
        std::abort();  // accepted a layout the tool promises to refuse
    return 0;
}
