#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Severity of a log line.
enum class LogLevel { information, warning, error };

/// One line of the engine log.
struct LogLine {
    LogLevel level = LogLevel::information;
    std::string text;

    bool operator==(const LogLine&) const = default;
};

/// The level as written in front of a line: "info", "warning" or "error".
std::string_view levelLabel(LogLevel level);

/// A line as the terminal and the log file show it, e.g. "[error] something failed".
std::string formatLogLine(const LogLine& line);

}  // namespace engine
