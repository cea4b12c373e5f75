#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/base/outcome.h"
#include "platform/input/input_timeline.h"
#include "platform/math/vec2.h"

namespace engine {

/// A preference as a session began with it: its key and its integer or float value.
struct RecordedPreference {
    std::string key;
    std::variant<std::int32_t, float> value;
    bool operator==(const RecordedPreference&) const = default;
};

/// Everything a run depends on besides the game's files, so that replaying it steps the engine
/// through the same frames: the random seed, the first scene, the frame count and times, the
/// screen the pointer moved on, the preferences at the start, and every input event by frame.
///
/// Its text form is an input timeline (see InputTimeline) after a header:
///
///     session 1                          always first: the format and its version
///     seed 7
///     scene "Sample"                     the scene the session started in
///     frames 600                         frames run
///     frametime 0.016666668              seconds of each frame without a frametime line
///     screen 1920 1080                   pixels
///     preference int "MoneyAmount" 5     one line per stored key, in key order
///     preference float "PlayerX" 1.5
///     0 pointer 640 360                  the timeline, ending with "599 end"
///
/// Strings are in double quotes with \" \\ and \n escapes; numbers are written so that they
/// read back exactly. The end line must name the last frame, so a file cut short is noticed.
struct SessionRecording {
    static constexpr std::uint64_t kVersion = 1;

    std::uint64_t seed = 0;
    std::string scene;
    std::uint64_t frames = 0;
    float frameTime = 0.0f;  ///< unit: s, finite and >= 0
    Vec2 screenSize;         ///< unit: pixels
    std::vector<RecordedPreference> preferences;
    InputTimeline input;

    /// The length of `frame`: its frametime line in the timeline, else frameTime.
    float frameTimeOf(std::uint64_t frame) const { return input.frameTime(frame, frameTime); }

    /// Reads the text form. A failure starts with `sourceName`, and the line number where one
    /// is at fault, and says whether the text is no recording at all or a damaged one.
    static Outcome<SessionRecording> parse(std::string_view text, std::string_view sourceName);
    /// The text form; parse(write()) gives this recording back exactly.
    std::string write() const;

    bool operator==(const SessionRecording&) const = default;
};

/// Reads a plain file of at most InputTimeline::kMaxFileBytes; anything else is refused.
Outcome<SessionRecording> readSessionRecording(const std::filesystem::path& file);
/// Writes the text form, replacing `file` atomically.
Outcome<void> writeSessionRecording(const std::filesystem::path& file,
                                    const SessionRecording& recording);

}  // namespace engine
