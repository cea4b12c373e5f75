#pragma once

#include "platform/log/log_line.h"

namespace engine {

/// A destination of log lines (terminal, file, memory).
class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void write(const LogLine& line) = 0;
};

}  // namespace engine
