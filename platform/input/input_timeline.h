#pragma once

#include <cstddef>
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

/// From `frame` on, each frame lasts `seconds`, until the next change. A recorded session keeps
/// the frame times it ran at, so that its replay steps time exactly as the session did.
struct FrameTimeChange {
    std::uint64_t frame = 0;
    float seconds = 0.0f;  ///< unit: s, finite and >= 0
    bool operator==(const FrameTimeChange&) const = default;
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
///     45  axis Vertical -0.5    a stick sets a key axis (Horizontal or Vertical), -1 to 1
///     46  scroll 1              mouse wheel notches, positive away from the player
///     60  frametime 0.02        from this frame on, each frame lasts 0.02 s
///     500 end                   optional: the session's last frame
///
/// Several lines may share a frame; they apply in file order. Without a frametime line a
/// frame lasts whatever its runner chooses.
class InputTimeline {
  public:
    /// Largest input file or recording read: hours of busy play. Unit: bytes.
    static constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

    /// Reads the text form. `sourceName` (a file name) starts each error message, followed by
    /// the line number and what was expected there.
    /// `firstLine` is the number of the text's first line, for a timeline inside a larger file.
    static Outcome<InputTimeline> parse(std::string_view text,
                                        std::string_view sourceName = "input timeline",
                                        std::size_t firstLine = 1);

    /// The text form; parse(write()) gives this timeline back exactly.
    std::string write() const;

    /// Appends an event. Frames must not decrease, nor pass the end frame.
    void add(std::uint64_t frame, const InputEvent& event);
    /// From `frame` on, frames last `seconds` (finite, >= 0). Frames must not decrease from
    /// change to change, nor pass the end frame; a second change at the same frame replaces
    /// the first.
    void setFrameTime(std::uint64_t frame, float seconds);
    /// Marks `frame` (at or after the last event's and frame time's frame) as the session's
    /// last frame.
    void setEndFrame(std::uint64_t frame);

    /// The length of `frame` by the latest change at or before it; `fallback` before any.
    float frameTime(std::uint64_t frame, float fallback) const;

    const std::vector<TimedInputEvent>& events() const { return events_; }
    const std::vector<FrameTimeChange>& frameTimes() const { return frameTimes_; }
    std::optional<std::uint64_t> endFrame() const { return endFrame_; }

    bool operator==(const InputTimeline&) const = default;

  private:
    /// The frame of the last event or frame time change; nothing may come before it.
    std::optional<std::uint64_t> lastFrame() const;

    std::vector<TimedInputEvent> events_;
    std::vector<FrameTimeChange> frameTimes_;
    std::optional<std::uint64_t> endFrame_;
};

/// Reads a plain file of at most InputTimeline::kMaxFileBytes; anything else is refused.
Outcome<InputTimeline> readInputTimeline(const std::filesystem::path& file);
/// Writes the text form, replacing `file` atomically.
Outcome<void> writeInputTimeline(const std::filesystem::path& file, const InputTimeline& timeline);

}  // namespace engine
