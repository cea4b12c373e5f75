#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/outcome.h"
#include "platform/input/input_event.h"

namespace engine {

/// An input event due at a frame (the engine's frame counter, the first frame is 0).
struct TimedInputEvent {
    std::uint64_t frame = 0;
    InputEvent event;
    bool operator==(const TimedInputEvent&) const = default;
};

/// A script of input events by frame: what a test or a recorded session plays instead of
/// the devices. Its text form has one event per line, in frame order:
///
///     # comments run from '#' to the end of the line
///     0   pointer 640 360       pointer position in pixels (x, y downward)
///     3   down W                key or mouse button down (names as in scene files)
///     10  move 4.5 -2           mouse movement in pixels (x, y downward)
///     40  up W
///     41  cursor locked         or: cursor free
///     500 end                   optional: the session's last frame
///
/// Several lines may share a frame; they apply in file order.
class InputTimeline {
  public:
    /// Reads the text form. `sourceName` (a file name) starts each error message, followed by
    /// the line number and what was expected there.
    static Outcome<InputTimeline> parse(std::string_view text,
                                        std::string_view sourceName = "input timeline");

    /// The text form; parse(write()) gives this timeline back exactly.
    std::string write() const;

    /// Appends an event. Frames must not decrease, nor pass the end frame.
    void add(std::uint64_t frame, const InputEvent& event);
    /// Marks `frame` (at or after the last event's frame) as the session's last frame.
    void setEndFrame(std::uint64_t frame);

    const std::vector<TimedInputEvent>& events() const { return events_; }
    std::optional<std::uint64_t> endFrame() const { return endFrame_; }

    bool operator==(const InputTimeline&) const = default;

  private:
    std::vector<TimedInputEvent> events_;
    std::optional<std::uint64_t> endFrame_;
};

Outcome<InputTimeline> readInputTimeline(const std::filesystem::path& file);
/// Writes the text form, replacing `file` atomically.
Outcome<void> writeInputTimeline(const std::filesystem::path& file, const InputTimeline& timeline);

}  // namespace engine
