#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/log/line_folder.h"
#include "platform/log/log_sink.h"

namespace engine {

/// Which lines a sink receives.
enum class LogFeed {
    folded,    ///< repeats folded into a count (terminal, log file)
    everyLine  ///< every line as written (tests that count lines)
};

/// The engine log: information, warning and error lines, passed to its sinks.
class Log {
  public:
    Log() = default;
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;
    /// Reports the counts of folded lines still held.
    ~Log();

    void info(std::string_view text) { write(LogLevel::information, text); }
    void warning(std::string_view text) { write(LogLevel::warning, text); }
    void error(std::string_view text) { write(LogLevel::error, text); }
    void write(LogLevel level, std::string_view text);

    void addSink(std::shared_ptr<LogSink> sink, LogFeed feed = LogFeed::folded);

    /// Called by the engine at the end of every frame: the frame boundary for folding.
    void endFrame();
    /// Reports the counts of every folded line still held; the engine calls it when a run ends.
    void flush();

  private:
    void emitFolded(const LogLine& line);

    LineFolder folder_;
    std::vector<std::shared_ptr<LogSink>> foldedSinks_;
    std::vector<std::shared_ptr<LogSink>> everyLineSinks_;
};

}  // namespace engine
