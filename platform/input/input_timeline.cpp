#include "platform/input/input_timeline.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/files/atomic_file_write.h"

namespace engine {
namespace {

std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t position = 0;
    while (position < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t", position);
        if (start == std::string_view::npos) {
            break;
        }
        const std::size_t end = line.find_first_of(" \t", start);
        words.push_back(line.substr(start, end - start));
        position = end == std::string_view::npos ? line.size() : end;
    }
    return words;
}

std::optional<std::uint64_t> parseFrame(std::string_view word) {
    std::uint64_t frame = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), frame);
    if (error != std::errc() || end != word.data() + word.size()) {
        return std::nullopt;
    }
    return frame;
}

std::optional<float> parseNumber(std::string_view word) {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string formatNumber(float value) {
    char text[32];
    // Shortest form that reads back as the same float.
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    assert(error == std::errc());
    return std::string(text, end);
}

std::string quote(std::string_view word) {
    return "\"" + std::string(word) + "\"";
}

// words: frame, event name, arguments.
std::optional<std::string> argumentProblem(const std::vector<std::string_view>& words,
                                           std::size_t expected, const char* what) {
    const std::size_t given = words.size() - 2;
    if (given < expected) {
        return "expected " + std::string(what) + " after " + quote(words[1]);
    }
    if (given > expected) {
        return "unexpected text " + quote(words[2 + expected]) + "; " + quote(words[1]) +
               " takes " + what;
    }
    return std::nullopt;
}

// Reads the words after the frame number into an event; on failure, says what was expected.
Outcome<InputEvent> parseEvent(const std::vector<std::string_view>& words) {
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
    return Outcome<InputEvent>::failure("unknown event " + quote(name) +
                                        "; expected down, up, move, pointer, cursor or end");
}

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
    return std::get<CursorLockEvent>(event).locked ? "cursor locked" : "cursor free";
}

}  // namespace

Outcome<InputTimeline> InputTimeline::parse(std::string_view text, std::string_view sourceName) {
    InputTimeline timeline;
    std::size_t lineNumber = 0;
    std::size_t position = 0;
    while (position < text.size()) {
        ++lineNumber;
        const std::size_t lineEnd = std::min(text.find('\n', position), text.size());
        std::string_view line = text.substr(position, lineEnd - position);
        position = lineEnd + 1;
        line = line.substr(0, line.find('#'));
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const std::vector<std::string_view> words = splitWords(line);
        if (words.empty()) {
            continue;
        }
        const auto fail = [&](const std::string& what) {
            return Outcome<InputTimeline>::failure(std::string(sourceName) + ":" +
                                                   std::to_string(lineNumber) + ": " + what);
        };
        const std::optional<std::uint64_t> frame = parseFrame(words[0]);
        if (!frame) {
            return fail("expected a frame number (0 or more), found " + quote(words[0]));
        }
        if (words.size() == 1) {
            return fail("expected an event after the frame number");
        }
        if (timeline.endFrame_) {
            return fail("nothing may follow the end line (frame " +
                        std::to_string(*timeline.endFrame_) + ")");
        }
        if (!timeline.events_.empty() && *frame < timeline.events_.back().frame) {
            return fail("frame " + std::to_string(*frame) + " comes after frame " +
                        std::to_string(timeline.events_.back().frame) +
                        "; lines must be in frame order");
        }
        if (words[1] == "end") {
            if (words.size() > 2) {
                return fail("unexpected text after \"end\"");
            }
            timeline.endFrame_ = *frame;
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
    std::string text = "# input timeline: frame event arguments\n";
    for (const TimedInputEvent& timed : events_) {
        text += std::to_string(timed.frame) + " " + eventText(timed.event) + "\n";
    }
    if (endFrame_) {
        text += std::to_string(*endFrame_) + " end\n";
    }
    return text;
}

void InputTimeline::add(std::uint64_t frame, const InputEvent& event) {
    assert((events_.empty() || frame >= events_.back().frame) && "events must come in frame order");
    assert((!endFrame_ || frame <= *endFrame_) && "event after the end frame");
    events_.push_back({frame, event});
}

void InputTimeline::setEndFrame(std::uint64_t frame) {
    assert((events_.empty() || frame >= events_.back().frame) && "end before the last event");
    endFrame_ = frame;
}

Outcome<InputTimeline> readInputTimeline(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return Outcome<InputTimeline>::failure("cannot read input timeline " + file.string());
    }
    std::ostringstream text;
    text << in.rdbuf();
    return InputTimeline::parse(text.str(), file.string());
}

Outcome<void> writeInputTimeline(const std::filesystem::path& file, const InputTimeline& timeline) {
    if (std::optional<std::string> error = writeFileAtomically(file, timeline.write())) {
        return Outcome<void>::failure(*error);
    }
    return Outcome<void>::success();
}

}  // namespace engine
