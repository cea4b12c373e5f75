#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/log/log_sink.h"

namespace engine {

/// Keeps the lines it receives, for tests to read.
class MemoryLogSink final : public LogSink {
  public:
    void write(const LogLine& line) override { lines_.push_back(line); }

    const std::vector<LogLine>& lines() const { return lines_; }
    /// Number of lines whose text contains `fragment`.
    std::size_t count(std::string_view fragment) const;
    /// Number of lines of `level` whose text contains `fragment` (empty: every line).
    std::size_t count(LogLevel level, std::string_view fragment = {}) const;
    bool contains(std::string_view fragment) const { return count(fragment) > 0; }
    void clear() { lines_.clear(); }

  private:
    std::vector<LogLine> lines_;
};

}  // namespace engine
