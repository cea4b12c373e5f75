/*
 * Prints formatted lines to standard error, each ended by a newline.
 */
#include "platform/log/terminal_log_sink.h"

#include <cstdio>

namespace engine {

void TerminalLogSink::write(const LogLine& line) {
    const std::string text = formatLogLine(line);
    std::fprintf(stderr, "%s\n", text.c_str());
}

}  // namespace engine
