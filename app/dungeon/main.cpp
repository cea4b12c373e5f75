/*
 * Runs the tool on the command-line words and turns an escaping standard exception into one line
 * on the error stream and the failure status.
 */
#include <exception>
#include <iostream>
#include <new>
#include <string_view>
#include <vector>

#include "app/dungeon/batch_memory.h"
#include "app/dungeon/dungeon_tool.h"

int main(int argc, char** argv) {
    dungeon_tool::prepareForOneLargeLayout();
    // Skips the program name; with argc 0 the range is empty.
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    try {
        return dungeon_tool::runDungeonTool(arguments, std::cout, std::cerr);
    } catch (const std::bad_alloc&) {
        std::cerr << "dungeon: out of memory\n";
    } catch (const std::exception& error) {
        std::cerr << "dungeon: " << error.what() << '\n';
    }
    return dungeon_tool::kExitFailure;
}
