/*
 * Checks the timeline's text form in both directions, its error messages, the lookup of frame
 * times, reading and writing files, and the playback of a timeline into an InputState. Parsing
 * keeps events in line order and requires frame numbers that never fall, and what write() produces
 * must parse back to an equal timeline. ScriptedInput then takes over a parsed timeline and, at
 * each poll, hands on the events due up to the given frame.
 */
#include "platform/input/input_timeline.h"
#include "platform/input/scripted_input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/testing/temporary_directory.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

TEST(InputTimeline, ParsesEventsCommentsAndBlankLines) {
    // Mixes CRLF and LF endings, spaces and a tab, a comment after an event, and a last line
    // without a line break; none of these may change the result.
    const char* text =
        "# a test session\r\n"
        "\n"
        "0 pointer 640 360\r\n"
        "   3\tdown W   # walk\n"
        "3 down Mouse0\n"
        "10 move 4.5 -2\n"
        "40 up W\n"
        "41 cursor locked\n"
        "42 cursor free\n"
        "500 end";
    Outcome<InputTimeline> parsed = InputTimeline::parse(text);
    ASSERT_TRUE(parsed) << parsed.error();
    // Two events share frame 3 and must stay in the order of their lines.
    const std::vector<TimedInputEvent> expected = {
        {0, PointerPositionEvent{640.0f, 360.0f}},
        {3, KeyDownEvent{Key::W}},
        {3, KeyDownEvent{Key::Mouse0}},
        {10, MouseMotionEvent{4.5f, -2.0f}},
        {40, KeyUpEvent{Key::W}},
        {41, CursorLockEvent{true}},
        {42, CursorLockEvent{false}},
    };
    EXPECT_EQ(parsed.value().events(), expected);
    // The end line adds no event but moves the end to 500, well past the last event at 42.
    EXPECT_EQ(parsed.value().endFrame(), 500u);
}

TEST(InputTimeline, ErrorsNameTheLineAndWhatWasExpected) {
    const std::pair<const char*, const char*> cases[] = {
        {"x down E", "session.txt:1: expected a frame number (0 or more), found \"x\""},
        {"\n-1 down E", "session.txt:2: expected a frame number"},
        {"3", "session.txt:1: expected an event after the frame number"},
        {"3 jump",
         "unknown event \"jump\"; expected down, up, move, pointer, cursor, axis, scroll, touch, "
         "frametime "
         "or end"},
        {"3 axis Mouse X 1", "unexpected text \"1\""},
        {"3 axis Sideways 1", "expected \"Horizontal\" or \"Vertical\", found \"Sideways\""},
        {"3 axis Vertical 1.5", "expected a number from -1 to 1, found \"1.5\""},
        {"3 scroll", "expected a number of notches after \"scroll\""},
        {"3 down", "expected a key name after \"down\""},
        {"3 down e", "did you mean \"E\""},
        {"3 down E E", "unexpected text \"E\"; \"down\" takes a key name"},
        {"3 move 1", "expected two numbers (x y) after \"move\""},
        {"3 move 1 y", "expected a finite number, found \"y\""},
        {"3 pointer nan 2", "expected a finite number, found \"nan\""},
        {"3 cursor on", "expected \"locked\" or \"free\", found \"on\""},
        {"3 touch down 1 2", "expected a phase, a finger and a position"},
        {"3 touch press 1 2 3", "expected \"down\", \"move\" or \"up\", found \"press\""},
        {"3 touch down one 2 3", "expected a finger number, found \"one\""},
        {"3 touch up 1 2 inf", "expected a finite number, found \"inf\""},
        {"5 down E\n4 up E", "session.txt:2: frame 4 comes after frame 5"},
        {"5 end\n6 down E", "session.txt:2: nothing may follow the end line (frame 5)"},
        {"5 down E\n4 end", "frame 4 comes after frame 5"},
        {"5 end now", "unexpected text after \"end\""},
        {"99999999999999999999 down E", "expected a frame number"},
        {"3 frametime", "expected a number of seconds after \"frametime\""},
        {"3 frametime -0.5", "expected a frame time in seconds (0 or more), found \"-0.5\""},
        {"3 frametime inf", "expected a frame time in seconds"},
        {"5 frametime 0.1\n4 down E", "session.txt:2: frame 4 comes after frame 5"},
        {"5 down E\n4 frametime 0.1", "session.txt:2: frame 4 comes after frame 5"},
    };
    for (const auto& [text, expected] : cases) {
        // The source name given here is what the messages start with, as in "session.txt:2:".
        Outcome<InputTimeline> parsed = InputTimeline::parse(text, "session.txt");
        ASSERT_FALSE(parsed) << text;
        EXPECT_THAT(parsed.error(), HasSubstr(expected)) << text;
    }
}

TEST(InputTimeline, WrittenTextParsesBackExactly) {
    // The values are ones that careless number formatting would lose: fractions with no exact
    // binary form, very small and large floats, a negative finger number and the largest 64-bit
    // frame number.
    InputTimeline timeline;
    timeline.add(0, PointerPositionEvent{0.1f, 1079.5f});
    timeline.add(0, KeyDownEvent{Key::LeftShift});
    timeline.setFrameTime(0, 1.0f / 60.0f);
    timeline.setFrameTime(7, 0.0f);
    timeline.setFrameTime(8, 0.033333335f);
    // Frame times already reach 20 before the events of frame 7 are added. write() has to merge
    // the two by frame, since parse() refuses a frame number lower than the one before it.
    timeline.setFrameTime(20, 1.0f / 3.0f);
    timeline.add(7, MouseMotionEvent{-1e-7f, 123456.78f});
    timeline.add(7, KeyUpEvent{Key::LeftShift});
    timeline.add(9, CursorLockEvent{true});
    timeline.add(12, CursorLockEvent{false});
    timeline.add(12, DeviceAxisEvent{InputAxis::Vertical, -0.7312f});
    timeline.add(13, ScrollEvent{-2.0f});
    timeline.add(14, TouchEvent{-3, TouchPhase::down, 10.5f, 700.0f});
    // This finger number is 2^53 + 1, which a double can't hold, so it survives just if it is read
    // and written as an integer.
    timeline.add(14, TouchEvent{9007199254740993, TouchPhase::move, 0.0f, 1e-3f});
    timeline.add(15, TouchEvent{-3, TouchPhase::up, 11.0f, 699.25f});
    timeline.add(18446744073709551615u, KeyDownEvent{Key::F12});
    timeline.setEndFrame(18446744073709551615u);

    Outcome<InputTimeline> parsed = InputTimeline::parse(timeline.write());
    ASSERT_TRUE(parsed) << parsed.error();
    // Compares whole timelines: events, frame times and end frame, with floats equal to the last
    // bit.
    EXPECT_EQ(parsed.value(), timeline);

    // A timeline with nothing in it must also give text that parses.
    const InputTimeline empty;
    EXPECT_EQ(InputTimeline::parse(empty.write()).value(), empty);
}

TEST(InputTimeline, AFrameTimeHoldsUntilTheNextChange) {
    Outcome<InputTimeline> parsed = InputTimeline::parse(
        "2 frametime 0.05\n"
        "2 down E\n"
        "2 frametime 0.04\n"  // a second change at the same frame replaces the first
        "6 frametime 0\n");
    ASSERT_TRUE(parsed) << parsed.error();
    // The second argument of frameTime() is the fallback, used for frames 0 and 1, before the
    // first change. Frame 5 still has the 0.04 set at frame 2. The 0 set at frame 6 is a real
    // length and doesn't bring the fallback back, even at frame 1000.
    const std::pair<std::uint64_t, float> cases[] = {{0, 0.5f},  {1, 0.5f}, {2, 0.04f},
                                                     {5, 0.04f}, {6, 0.0f}, {1000, 0.0f}};
    for (const auto& [frame, seconds] : cases)
        EXPECT_EQ(parsed.value().frameTime(frame, 0.5f), seconds) << frame;
    // Without any change the fallback holds for every frame.
    EXPECT_EQ(InputTimeline().frameTime(3, 0.25f), 0.25f);
}

TEST(InputTimeline, FilesRoundTripAndMissingFilesFail) {
    const TemporaryDirectory folder;
    const std::filesystem::path file = folder / "session.txt";
    InputTimeline timeline;
    timeline.add(2, KeyDownEvent{Key::Space});
    ASSERT_TRUE(writeInputTimeline(file, timeline));
    Outcome<InputTimeline> read = readInputTimeline(file);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read.value(), timeline);

    // The folder exists but the file doesn't; the error must name the file so that the user can
    // tell which one is meant.
    Outcome<InputTimeline> missing = readInputTimeline(file.parent_path() / "none.txt");
    ASSERT_FALSE(missing);
    EXPECT_THAT(missing.error(), HasSubstr("none.txt"));
}

TEST(ScriptedInput, FeedsEachEventAtItsFrameAndCatchesUpSkippedFrames) {
    Outcome<InputTimeline> parsed = InputTimeline::parse(
        "1 down E\n"
        "2 up E\n"
        "4 down Q\n"
        "5 up Q\n"
        "5 down Space\n"
        "8 end\n");
    ASSERT_TRUE(parsed);
    // Takes the timeline over by move; the InputState stays with the test and is passed to each
    // poll, so held keys carry over between the calls.
    ScriptedInput script(std::move(parsed).value());
    InputState state;

    // Nothing is due at frame 0, as E goes down at frame 1.
    script.poll(0, state, 0.02f);
    EXPECT_FALSE(state.isHeld(Key::E));
    script.poll(1, state, 0.02f);
    EXPECT_TRUE(state.wasPressed(Key::E));
    script.poll(2, state, 0.02f);
    EXPECT_TRUE(state.wasReleased(Key::E));
    // Frames 3 and 4 skipped: frame 5 gets Q's press and release and Space at once.
    script.poll(5, state, 0.02f);
    EXPECT_TRUE(state.wasPressed(Key::Q));
    EXPECT_TRUE(state.wasReleased(Key::Q));
    EXPECT_TRUE(state.isHeld(Key::Space));
    EXPECT_FALSE(script.finished());  // events are done, but the session runs to frame 8
    // No event is due between 5 and 7, but the poll still starts a new frame, so Space no longer
    // counts as just pressed.
    script.poll(7, state, 0.02f);
    EXPECT_FALSE(state.wasPressed(Key::Space));
    EXPECT_FALSE(script.finished());
    // Reaching the end frame finishes the script, though no event is due there.
    script.poll(8, state, 0.02f);
    EXPECT_TRUE(script.finished());
}

}  // namespace
}  // namespace engine
