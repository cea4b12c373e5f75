/*
 * Passes each written line straight to the every-line sinks and through the folder to the folded
 * ones.
 */
#include "platform/log/log.h"

#include <string>

namespace engine {

Log::~Log() {
    // Runs while the sinks are still members, so held counts can reach them; after an earlier
    // flush only newer lines are left to report.
    flush();
}

void Log::write(LogLevel level, std::string_view text) {
    const LogLine line{level, std::string(text)};
    for (const auto& sink : everyLineSinks_)
        sink->write(line);
    folder_.take(line, [this](const LogLine& out) { emitFolded(out); });
}

void Log::addSink(std::shared_ptr<LogSink> sink, LogFeed feed) {
    (feed == LogFeed::folded ? foldedSinks_ : everyLineSinks_).push_back(std::move(sink));
}

void Log::endFrame() {
    folder_.endFrame([this](const LogLine& out) { emitFolded(out); });
}

void Log::flush() {
    folder_.finish([this](const LogLine& out) { emitFolded(out); });
}

void Log::emitFolded(const LogLine& line) {
    for (const auto& sink : foldedSinks_)
        sink->write(line);
}

}  // namespace engine
