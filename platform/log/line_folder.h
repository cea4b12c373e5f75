#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "platform/log/log_line.h"

namespace engine {

/// Folds a line that repeats frame after frame into its first showing plus a count, so that a
/// fault in an every-frame handler cannot flood the log.
///
/// A line counts as repeating while it comes again in the same or the very next frame. The
/// first showing passes at once; the repeats are held back and reported as one line with the
/// count when the line stops coming (a frame without it), when the run ends, and along the way
/// at 100, 1000, 10000, ... showings, so that a long run shows the fault is still there.
class LineFolder {
  public:
    using Emit = std::function<void(const LogLine&)>;

    /// Passes `line` to `emit` unless it repeats a line of this or the previous frame.
    void take(const LogLine& line, const Emit& emit);
    /// Closes the current frame: lines that did not come in it get their count reported.
    void endFrame(const Emit& emit);
    /// Reports the counts of every line still held (end of the run).
    void finish(const Emit& emit);

  private:
    struct Repeat {
        std::uint64_t lastFrame = 0;
        std::uint64_t showings = 1;  ///< every time the line came, the first included
    };

    static void report(const LogLine& line, const Repeat& repeat, bool stillGoing,
                       const Emit& emit);

    std::uint64_t frame_ = 0;
    std::map<std::pair<LogLevel, std::string>, Repeat> repeats_;
};

}  // namespace engine
