/*
 * Turns a text script of frame-numbered input events into an InputTimeline and back. Parsing cuts
 * the text into lines and words, handles the end and frametime lines itself and hands the others
 * to parseEvent; writing merges the event list and the frame time list back into one text through
 * eventText. Both lists are kept in frame order as they grow, and the merge and the binary search
 * for a frame's length both rely on that order. The file functions at the end only add reading and
 * writing around the text form.
 */
#include "platform/input/input_timeline.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>

#include "platform/files/atomic_file_write.h"
#include "platform/files/whole_file.h"
#include "platform/input/line_text.h"

namespace engine {
namespace {

// words: frame, event name, arguments.
std::optional<std::string> argumentProblem(const std::vector<std::string_view>& words,
                                           std::size_t expected, const char* what) {
    // Needs at least two words, or the unsigned subtraction wraps around; parse refuses one-word
    // lines before it gets here.
    const std::size_t given = words.size() - 2;
    if (given < expected) {
        return "expected " + std::string(what) + " after " + quote(words[1]);
    }
    // For "3 down W X" there are 4 words, so 2 are given where 1 is expected, and words[2 + 1],
    // "X", is the first one too many.
    if (given > expected) {
        return "unexpected text " + quote(words[2 + expected]) + "; " + quote(words[1]) +
               " takes " + what;
    }
    return std::nullopt;
}

// Reads the words after the frame number into an event; on failure, says what was expected.
Outcome<InputEvent> parseEvent(const std::vector<std::string_view>& words) {
    // Each branch checks the word count before it reads words[2] and beyond, so those indexes
    // exist.
    const std::string_view name = words[1];
    if (name == "down" || name == "up") {
        if (auto problem = argumentProblem(words, 1, "a key name")) {
            return Outcome<InputEvent>::failure(*problem);
        }
        Outcome<Key> key = parseKeyName(words[2]);
        if (!key) {
            return Outcome<InputEvent>::failure(key.error());
        }
        return name == "down" ? InputEvent{KeyDownEvent{key.value()}}
                              : InputEvent{KeyUpEvent{key.value()}};
    }
    if (name == "move" || name == "pointer") {
        if (auto problem = argumentProblem(words, 2, "two numbers (x y)")) {
            return Outcome<InputEvent>::failure(*problem);
        }
        const std::optional<float> x = parseNumber(words[2]);
        const std::optional<float> y = parseNumber(words[3]);
        // The message quotes the first bad number: for "10 move 4.5 abc" x is set, so words[3],
        // "abc", is shown; if both are bad, x is shown.
        if (!x || !y) {
            return Outcome<InputEvent>::failure("expected a finite number, found " +
                                                quote(words[x ? 3 : 2]));
        }
        return name == "move" ? InputEvent{MouseMotionEvent{*x, *y}}
                              : InputEvent{PointerPositionEvent{*x, *y}};
    }
    if (name == "cursor") {
        if (auto problem = argumentProblem(words, 1, "\"locked\" or \"free\"")) {
            return Outcome<InputEvent>::failure(*problem);
        }
        if (words[2] != "locked" && words[2] != "free") {
            return Outcome<InputEvent>::failure("expected \"locked\" or \"free\", found " +
                                                quote(words[2]));
        }
        return InputEvent{CursorLockEvent{words[2] == "locked"}};
    }
    if (name == "axis") {
        if (auto problem = argumentProblem(words, 2, "an axis and a value (Horizontal 0.5)")) {
            return Outcome<InputEvent>::failure(*problem);
        }
        if (words[2] != "Horizontal" && words[2] != "Vertical") {
            return Outcome<InputEvent>::failure("expected \"Horizontal\" or \"Vertical\", found " +
                                                quote(words[2]));
        }
        const std::optional<float> value = parseNumber(words[3]);
        // Both ends of the range are allowed. The test for a missing number comes first because
        // the comparisons read the value.
        if (!value || *value < -1.0f || *value > 1.0f) {
            return Outcome<InputEvent>::failure("expected a number from -1 to 1, found " +
                                                quote(words[3]));
        }
        const InputAxis axis =
            words[2] == "Horizontal" ? InputAxis::Horizontal : InputAxis::Vertical;
        return InputEvent{DeviceAxisEvent{axis, *value}};
    }
    if (name == "scroll") {
        if (auto problem = argumentProblem(words, 1, "a number of notches")) {
            return Outcome<InputEvent>::failure(*problem);
        }
        const std::optional<float> delta = parseNumber(words[2]);
        if (!delta) {
            return Outcome<InputEvent>::failure("expected a finite number, found " +
                                                quote(words[2]));
        }
        return InputEvent{ScrollEvent{*delta}};
    }
    if (name == "touch") {
        if (auto problem =
                argumentProblem(words, 4, "a phase, a finger and a position (down 1 200 300)")) {
            return Outcome<InputEvent>::failure(*problem);
        }
        const std::string_view phaseName = words[2];
        if (phaseName != "down" && phaseName != "move" && phaseName != "up") {
            return Outcome<InputEvent>::failure("expected \"down\", \"move\" or \"up\", found " +
                                                quote(phaseName));
        }
        std::int64_t finger = 0;
        const std::string_view fingerText = words[3];
        const auto [end, error] =
            std::from_chars(fingerText.data(), fingerText.data() + fingerText.size(), finger);
        // from_chars stops at the first character that doesn't fit and still reports success, so
        // "12a" is only refused because end isn't at the end of the word. A number too large for
        // 64 bits sets the error instead. A minus sign is accepted.
        if (error != std::errc() || end != fingerText.data() + fingerText.size()) {
            return Outcome<InputEvent>::failure("expected a finger number, found " +
                                                quote(fingerText));
        }
        const std::optional<float> x = parseNumber(words[4]);
        const std::optional<float> y = parseNumber(words[5]);
        if (!x || !y) {
            return Outcome<InputEvent>::failure("expected a finite number, found " +
                                                quote(words[x ? 5 : 4]));
        }
        const TouchPhase phase = phaseName == "down"   ? TouchPhase::down
                                 : phaseName == "move" ? TouchPhase::move
                                                       : TouchPhase::up;
        return InputEvent{TouchEvent{finger, phase, *x, *y}};
    }
    // frametime and end are listed although no branch here handles them: parse takes those lines
    // before it calls this function, and the writer of the script needs the full list.
    return Outcome<InputEvent>::failure(
        "unknown event " + quote(name) +
        "; expected down, up, move, pointer, cursor, axis, scroll, touch, frametime or end");
}

// The inverse of parseEvent: the event names and the order of the arguments must match what it
// reads, or a written timeline can't be read back.
std::string eventText(const InputEvent& event) {
    if (const auto* down = std::get_if<KeyDownEvent>(&event)) {
        return "down " + std::string(keyName(down->key));
    }
    if (const auto* up = std::get_if<KeyUpEvent>(&event)) {
        return "up " + std::string(keyName(up->key));
    }
    if (const auto* motion = std::get_if<MouseMotionEvent>(&event)) {
        return "move " + formatNumber(motion->deltaX) + " " + formatNumber(motion->deltaY);
    }
    if (const auto* pointer = std::get_if<PointerPositionEvent>(&event)) {
        return "pointer " + formatNumber(pointer->x) + " " + formatNumber(pointer->y);
    }
    if (const auto* stick = std::get_if<DeviceAxisEvent>(&event)) {
        return "axis " + std::string(axisName(stick->axis)) + " " + formatNumber(stick->value);
    }
    if (const auto* scroll = std::get_if<ScrollEvent>(&event)) {
        return "scroll " + formatNumber(scroll->delta);
    }
    if (const auto* touch = std::get_if<TouchEvent>(&event)) {
        const char* phase = touch->phase == TouchPhase::down   ? "down"
                            : touch->phase == TouchPhase::move ? "move"
                                                               : "up";
        return std::string("touch ") + phase + " " + std::to_string(touch->finger) + " " +
               formatNumber(touch->x) + " " + formatNumber(touch->y);
    }
    // The last kind left needs no test. A new event kind without its own branch above would end up
    // here, and std::get would throw.
    return std::get<CursorLockEvent>(event).locked ? "cursor locked" : "cursor free";
}

}  // namespace

Outcome<InputTimeline> InputTimeline::parse(std::string_view text, std::string_view sourceName,
                                            std::size_t firstLine) {
    InputTimeline timeline;
    // One less than the first number, because the loop counts up before it looks at a line.
    std::size_t lineNumber = firstLine - 1;
    std::size_t position = 0;
    while (position < text.size()) {
        ++lineNumber;
        // Without a final newline find gives npos, and min turns that into the end of the text.
        // Position then moves one past the end, which stops the loop.
        const std::size_t lineEnd = std::min(text.find('\n', position), text.size());
        std::string_view line = text.substr(position, lineEnd - position);
        position = lineEnd + 1;
        line = line.substr(0, line.find('#'));
        // Files with Windows line ends leave a carriage return here. On a line with a comment it
        // has already gone with the comment.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const std::vector<std::string_view> words = splitWords(line);
        // Blank and comment-only lines are skipped after they were counted, so error messages keep
        // the right line number.
        if (words.empty()) {
            continue;
        }
        const auto fail = [&](const std::string& what) {
            return Outcome<InputTimeline>::failure(std::string(sourceName) + ":" +
                                                   std::to_string(lineNumber) + ": " + what);
        };
        const std::optional<std::uint64_t> frame = parseWholeNumber(words[0]);
        if (!frame) {
            return fail("expected a frame number (0 or more), found " + quote(words[0]));
        }
        if (words.size() == 1) {
            return fail("expected an event after the frame number");
        }
        // Refuses a second end line as well, since the first one has already set the end frame.
        if (timeline.endFrame_) {
            return fail("nothing may follow the end line (frame " +
                        std::to_string(*timeline.endFrame_) + ")");
        }
        // Equal frames pass, so several lines can share a frame. This check covers events and
        // frame times together, and it is what lets the code below append to the lists without
        // checking the order again.
        if (const auto last = timeline.lastFrame(); last && *frame < *last) {
            return fail("frame " + std::to_string(*frame) + " comes after frame " +
                        std::to_string(*last) + "; lines must be in frame order");
        }
        if (words[1] == "end") {
            if (words.size() > 2) {
                return fail("unexpected text after \"end\"");
            }
            // May equal the last event's frame; an earlier frame was refused by the order check
            // above.
            timeline.endFrame_ = *frame;
            continue;
        }
        if (words[1] == "frametime") {
            if (auto problem = argumentProblem(words, 1, "a number of seconds")) {
                return fail(*problem);
            }
            const std::optional<float> seconds = parseNumber(words[2]);
            if (!seconds || *seconds < 0.0f) {
                return fail("expected a frame time in seconds (0 or more), found " +
                            quote(words[2]));
            }
            // Two frametime lines for the same frame leave one change, with the later line's
            // seconds.
            timeline.setFrameTime(*frame, *seconds);
            continue;
        }
        Outcome<InputEvent> event = parseEvent(words);
        if (!event) {
            return fail(event.error());
        }
        timeline.events_.push_back({*frame, std::move(event).value()});
    }
    return timeline;
}

std::string InputTimeline::write() const {
    // Starts with '#', so parse skips it as a comment.
    std::string text = "# input timeline: frame event arguments\n";
    // Both lists are in frame order; a frame's time comes before its events.
    auto change = frameTimes_.begin();
    // The iterator is shared between calls and only moves forward, so each change is written once.
    // With events at frames 3 and 10 and changes at 0, 3 and 7, the lines come out as change 0,
    // change 3, event 3, change 7, event 10.
    const auto writeChangesUpTo = [&](std::uint64_t frame) {
        for (; change != frameTimes_.end() && change->frame <= frame; ++change) {
            text += std::to_string(change->frame) + " frametime " + formatNumber(change->seconds) +
                    "\n";
        }
    };
    for (const TimedInputEvent& timed : events_) {
        writeChangesUpTo(timed.frame);
        text += std::to_string(timed.frame) + " " + eventText(timed.event) + "\n";
    }
    // Writes the changes that come after the last event, or all of them when there are no events.
    writeChangesUpTo(std::numeric_limits<std::uint64_t>::max());
    // Must come last, because parse refuses any line after the end.
    if (endFrame_) {
        text += std::to_string(*endFrame_) + " end\n";
    }
    return text;
}

void InputTimeline::add(std::uint64_t frame, const InputEvent& event) {
    // Compares with the last event only, so an event may be added at a frame before the latest
    // frame time change; write puts the two lists in order. The caller must keep to the order
    // itself, as asserts are gone in builds with NDEBUG.
    assert((events_.empty() || frame >= events_.back().frame) && "events must come in frame order");
    assert((!endFrame_ || frame <= *endFrame_) && "event after the end frame");
    events_.push_back({frame, event});
}

void InputTimeline::setFrameTime(std::uint64_t frame, float seconds) {
    assert(std::isfinite(seconds) && seconds >= 0.0f && "a frame time is finite and >= 0");
    assert((frameTimes_.empty() || frame >= frameTimes_.back().frame) &&
           "frame times must come in frame order");
    assert((!endFrame_ || frame <= *endFrame_) && "frame time after the end frame");
    // Replacing keeps the frames in this list strictly increasing, so a frame has at most one
    // length.
    if (!frameTimes_.empty() && frameTimes_.back().frame == frame) {
        frameTimes_.back().seconds = seconds;
        return;
    }
    frameTimes_.push_back({frame, seconds});
}

void InputTimeline::setEndFrame(std::uint64_t frame) {
    assert((!lastFrame() || frame >= *lastFrame()) && "end before the last line");
    // A later call moves the end, since lastFrame leaves the old end frame out of the check.
    endFrame_ = frame;
}

float InputTimeline::frameTime(std::uint64_t frame, float fallback) const {
    // The first change after `frame`; the one before it is in force.
    const auto after = std::upper_bound(
        frameTimes_.begin(), frameTimes_.end(), frame,
        [](std::uint64_t wanted, const FrameTimeChange& change) { return wanted < change.frame; });
    // With changes at frame 0 (0.02 s) and 60 (0.01 s), frame 59 finds the entry for 60 and steps
    // back to 0.02, while frame 60 finds the end of the list and steps back to 0.01. When the
    // search stops at the beginning, either the list is empty or its first change is still to
    // come, and there is no entry to step back to.
    return after == frameTimes_.begin() ? fallback : std::prev(after)->seconds;
}

std::optional<std::uint64_t> InputTimeline::lastFrame() const {
    std::optional<std::uint64_t> last;
    if (!events_.empty())
        last = events_.back().frame;
    if (!frameTimes_.empty())
        last = std::max(last.value_or(0), frameTimes_.back().frame);
    // Empty when there are neither events nor frame times, which callers take as no lower limit.
    // The end frame isn't included; they check it separately.
    return last;
}

Outcome<InputTimeline> readInputTimeline(const std::filesystem::path& file) {
    auto text = readWholeFile(file, InputTimeline::kMaxFileBytes);
    if (!text) {
        // The error text is joined on after "it", so it has to read as the rest of that sentence.
        return Outcome<InputTimeline>::failure("cannot read input timeline " + file.string() +
                                               ": it " + text.error());
    }
    return InputTimeline::parse(text.value(), file.string());
}

Outcome<void> writeInputTimeline(const std::filesystem::path& file, const InputTimeline& timeline) {
    // The optional holds the error, so a value here means the write failed.
    if (std::optional<std::string> error = writeFileAtomically(file, timeline.write())) {
        return Outcome<void>::failure(*error);
    }
    return Outcome<void>::success();
}

}  // namespace engine
