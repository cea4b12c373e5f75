/*
 * Turns a log line into its display text, with the level in brackets before it.
 */
#include "platform/log/log_line.h"

namespace engine {

std::string_view levelLabel(LogLevel level) {
    switch (level) {
        case LogLevel::information:
            return "info";
        case LogLevel::warning:
            return "warning";
        case LogLevel::error:
            return "error";
    }
    // Reached only by a value outside the three enumerators.
    return "info";
}

std::string formatLogLine(const LogLine& line) {
    std::string out = "[";
    out += levelLabel(line.level);
    out += "] ";
    out += line.text;
    return out;
}

}  // namespace engine
