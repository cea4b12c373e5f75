#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/log/log_sink.h"

namespace engine {

/// Writes each line to a log file, flushed line by line so that a crash keeps what came before.
class FileLogSink final : public LogSink {
  public:
    /// The previous run's log is kept as the file's name with this added ("game.log.1").
    static constexpr const char* kPreviousSuffix = ".1";

    /// Starts the file anew (readable by its owner only), keeping a log already there as the
    /// previous one. Returns the sink, or a message naming the file and the reason it cannot be
    /// written.
    static std::unique_ptr<FileLogSink> open(const std::filesystem::path& file, std::string& error);
    ~FileLogSink() override;

    void write(const LogLine& line) override;

  private:
    explicit FileLogSink(std::FILE* file) : file_(file) {}
    std::FILE* file_;
};

}  // namespace engine
