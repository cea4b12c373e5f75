/*
 * Counts stored lines by searching their text; a line holding the fragment twice still counts
 * once.
 */
#include "platform/log/memory_log_sink.h"

#include <algorithm>

namespace engine {

std::size_t MemoryLogSink::count(std::string_view fragment) const {
    return static_cast<std::size_t>(std::count_if(
        lines_.begin(), lines_.end(),
        [&](const LogLine& line) { return line.text.find(fragment) != std::string::npos; }));
}

// An empty fragment is found in every text, so the default argument counts by level alone.
std::size_t MemoryLogSink::count(LogLevel level, std::string_view fragment) const {
    return static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) {
            return line.level == level && line.text.find(fragment) != std::string::npos;
        }));
}

}  // namespace engine
