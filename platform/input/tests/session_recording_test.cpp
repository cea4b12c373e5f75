/*
 * Checks that a session recording written as text parses back to an equal value, and that text
 * which is not a complete, well-formed recording is refused with a message giving the reason. One
 * sample recording filled with awkward values drives the round trip, while a table of texts and
 * expected message parts drives the refusals. The name handed to the parser along with the text
 * comes back at the front of its messages, followed by a line number where one line is to blame.
 */
#include "platform/input/session_recording.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

using ::testing::HasSubstr;

SessionRecording sampleRecording() {
    SessionRecording recording;
    // The largest unsigned 64-bit value, which a detour through a signed integer or a double would
    // not keep.
    recording.seed = 18446744073709551615u;
    recording.scene = "Shop \"Scene\" #2 \\ end";
    recording.frames = 120;
    recording.frameTime = 1.0f / 60.0f;
    recording.screenSize = {1280.0f, 720.5f};
    // The lowest int32 is spelled as a subtraction because 2147483648 alone does not fit a 32-bit
    // int. 0.1f has no exact binary form, so it only survives if enough digits are written, and
    // the newline in the last key would split its line if it were not escaped.
    recording.preferences = {
        {"MoneyAmount", std::int32_t{-2147483647 - 1}},
        {"PlayerX", 0.1f},
        {"far away", std::numeric_limits<float>::infinity()},
        {"odd \"key\" with # and \\ and\nnewline", std::int32_t{7}},
    };
    recording.input.add(0, PointerPositionEvent{640.25f, 360.0f});
    recording.input.setFrameTime(3, 0.0213f);
    recording.input.add(3, KeyDownEvent{Key::C});
    recording.input.add(90, KeyUpEvent{Key::C});
    // Frames count from 0, so 120 frames end with frame 119.
    recording.input.setEndFrame(119);
    return recording;
}

TEST(SessionRecording, WrittenTextParsesBackExactly) {
    const SessionRecording recording = sampleRecording();
    Outcome<SessionRecording> parsed = SessionRecording::parse(recording.write(), "run.session");
    ASSERT_TRUE(parsed) << parsed.error() << "\n" << recording.write();
    EXPECT_EQ(parsed.value(), recording);
    // Frame 2 has no time of its own and falls back to the recording's 1/60, while frame 3 keeps
    // the one set for it.
    EXPECT_EQ(parsed.value().frameTimeOf(2), 1.0f / 60.0f);
    EXPECT_EQ(parsed.value().frameTimeOf(3), 0.0213f);

    SessionRecording idle;
    idle.scene = "Sample";
    EXPECT_EQ(SessionRecording::parse(idle.write(), "idle").value(), idle);
}

TEST(SessionRecording, ForeignAndDamagedFilesAreRefusedWithTheReason) {
    const std::string header =
        "session 1\nseed 7\nscene \"Sample\"\nframes 3\nframetime 0.02\nscreen 800 600\n";
    const std::pair<std::string, std::string> cases[] = {
        {"", "run.session: not a session recording (the file is empty)"},
        {"# input timeline\n0 down E\n2 end\n",
         "run.session: not a session recording (its first line should be \"session 1\")"},
        {"{\"scenes\": []}", "not a session recording"},
        {"session\n", "run.session:1: expected \"session\" and the format's version number"},
        {"session 2\n",
         "run.session:1: a session recording of version 2; this game reads version 1"},
        {"session 1\nseed 7\n0 end\n",
         "run.session: damaged session recording: its header has no \"scene\" line"},
        {"session 1\nspeed 7\n", "run.session:2: unknown header line \"speed\""},
        {"session 1\nseed 7\nseed 8\n", "run.session:3: a second \"seed\" line"},
        {"session 1\nseed -7\n", "run.session:2: expected a whole number after \"seed\""},
        {"session 1\nscene Sample\n", "expected the scene name in double quotes"},
        {"session 1\nscene \"Sample\n", "run.session:2: a string has no closing quote"},
        {"session 1\nscene \"a\\tb\"\n", "a string has an unknown escape"},
        {"session 1\nframetime -1\n", "expected a frame time in seconds (0 or more)"},
        {"session 1\nscreen 800\n", "\"screen\" takes two values"},
        {"session 1\npreference int \"Money\" 2147483648\n",
         "expected a whole number in int32 range for \"Money\""},
        {"session 1\npreference bool \"Money\" 1\n", "expected preference int|float"},
        {"session 1\npreference int \"M\" 1\npreference float \"M\" 1\n",
         "run.session:3: the preference \"M\" appears twice"},
        {header + "0 down E\n",
         "damaged session recording: it stops before the end line of frame 2 (the file may be "
         "cut short)"},
        {header + "5 end\n", "its end line names frame 5, but its header says 3 frames"},
        {header + "0 down E\n1 jump\n2 end\n", "run.session:8: unknown event \"jump\""},
        {"session 1\nseed 7\nscene \"S\"\nframes 0\nframetime 0\nscreen 0 0\n0 end\n",
         "it has input for frames, but its header says 0"},
    };
    // Each expected text needs to be only a part of the message, so some cases leave out the name
    // and line number.
    for (const auto& [text, expected] : cases) {
        Outcome<SessionRecording> parsed = SessionRecording::parse(text, "run.session");
        ASSERT_FALSE(parsed) << text;
        EXPECT_THAT(parsed.error(), HasSubstr(expected)) << text;
    }
    // The counterpart to the refusals: a comment line and a frame without events are accepted when
    // the end line names the last frame.
    EXPECT_TRUE(SessionRecording::parse(header + "# comment\n1 down E\n2 end\n", "ok"));
}

}  // namespace
}  // namespace engine
