#pragma once

#include "platform/log/log_sink.h"

namespace engine {

/// Writes each line to the terminal's standard error stream.
class TerminalLogSink final : public LogSink {
  public:
    void write(const LogLine& line) override;
};

}  // namespace engine
