/*
 * Turns a session recording into text and back. The text is a header of keyword lines, session
 * first, followed by the input timeline. parse splits each header line with headerWords and hands
 * it to HeaderReader, which fills the recording; the first line that starts with a bare number
 * ends the header, and the text from there on goes to InputTimeline::parse. The timeline's end is
 * then checked against the header's frame count. write produces the same layout, so a change to a
 * keyword or to the quoting must be made on both sides.
 */
#include "platform/input/session_recording.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <set>

#include "platform/files/atomic_file_write.h"
#include "platform/files/whole_file.h"
#include "platform/input/line_text.h"

namespace engine {
namespace {

// Used in a message only; read and missing test the keywords themselves, so a new keyword must be
// added there too.
constexpr const char* kHeaderKeywords = "seed, scene, frames, frametime, screen or preference";

/// A word of a header line; `quoted` for a string that stood in double quotes.
struct HeaderWord {
    std::string text;
    bool quoted = false;
};

// Escapes quotes, backslashes and newlines, so that headerWords gets the same string back and a
// name with a newline still takes one line of the file: a"b is written as "a\"b".
std::string quoteString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

/// Splits a header line into words and quoted strings; '#' outside quotes starts a comment.
Outcome<std::vector<HeaderWord>> headerWords(std::string_view line) {
    std::vector<HeaderWord> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const char c = line[at];
        // A carriage return counts as a space, so lines that end in CR LF read like the others.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++at;
            continue;
        }
        if (c == '#')
            break;
        HeaderWord word;
        if (c != '"') {
            const std::size_t end = std::min(line.find_first_of(" \t\r#", at), line.size());
            word.text = std::string(line.substr(at, end - at));
            words.push_back(std::move(word));
            at = end;
            continue;
        }
        // An empty "" still gives a word, with quoted set and no text.
        word.quoted = true;
        // Starts after the opening quote and leaves at on the closing one, which the ++at after
        // the loop steps past. Spaces and '#' in between are ordinary text.
        for (++at;; ++at) {
            if (at >= line.size())
                return Outcome<std::vector<HeaderWord>>::failure("a string has no closing quote");
            if (line[at] == '"')
                break;
            if (line[at] != '\\') {
                word.text += line[at];
                continue;
            }
            // Moves on to the character after the backslash; a backslash at the line's end gives
            // '\0', which the test below turns away as an unknown escape.
            const char escaped = at + 1 < line.size() ? line[++at] : '\0';
            if (escaped != '"' && escaped != '\\' && escaped != 'n') {
                return Outcome<std::vector<HeaderWord>>::failure(
                    "a string has an unknown escape; expected \\\", \\\\ or \\n");
            }
            word.text += escaped == 'n' ? '\n' : escaped;
        }
        ++at;
        words.push_back(std::move(word));
    }
    return words;
}

/// Reads the values after a header keyword into the recording; on failure, what was expected.
class HeaderReader {
  public:
    explicit HeaderReader(SessionRecording& recording) : recording_(recording) {}

    // words must not be empty, as words[0] is the keyword; parse skips empty lines before it calls
    // this. Preference lines may repeat, so they branch off before the check for second lines.
    std::optional<std::string> read(const std::vector<HeaderWord>& words) {
        const std::string& keyword = words[0].text;
        if (keyword == "preference")
            return readPreference(words);
        if (keyword != "seed" && keyword != "scene" && keyword != "frames" &&
            keyword != "frametime" && keyword != "screen") {
            return "unknown header line " + quote(keyword) + "; expected " + kHeaderKeywords;
        }
        // insert tells whether the keyword is new; the same set later tells missing which lines
        // came.
        if (!seen_.insert(keyword).second)
            return "a second " + quote(keyword) + " line";
        const std::size_t expected = keyword == "screen" ? 2 : 1;
        if (words.size() != expected + 1) {
            return quote(keyword) + " takes " + (expected == 2 ? "two values" : "one value");
        }
        if (keyword == "scene") {
            if (!words[1].quoted)
                return "expected the scene name in double quotes";
            recording_.scene = words[1].text;
            return std::nullopt;
        }
        if (keyword == "seed" || keyword == "frames") {
            const auto number = words[1].quoted ? std::nullopt : parseWholeNumber(words[1].text);
            if (!number)
                return "expected a whole number after " + quote(keyword);
            (keyword == "seed" ? recording_.seed : recording_.frames) = *number;
            return std::nullopt;
        }
        if (keyword == "frametime") {
            const auto seconds = parseNumber(words[1].text);
            if (!seconds || *seconds < 0.0f)
                return "expected a frame time in seconds (0 or more)";
            recording_.frameTime = *seconds;
            return std::nullopt;
        }
        // The checks above leave only screen here, and the word count makes sure that words[1] and
        // words[2] exist.
        const auto width = parseNumber(words[1].text);
        const auto height = parseNumber(words[2].text);
        if (!width || !height || *width < 0.0f || *height < 0.0f)
            return "expected the screen's width and height in pixels (0 or more)";
        recording_.screenSize = {*width, *height};
        return std::nullopt;
    }

    /// The first required line the header lacks, if any.
    std::optional<std::string> missing() const {
        // The order decides which keyword is named when several are absent. preference is not
        // listed, as a recording may have none.
        for (const char* keyword : {"seed", "scene", "frames", "frametime", "screen"}) {
            if (!seen_.contains(keyword))
                return keyword;
        }
        return std::nullopt;
    }

  private:
    std::optional<std::string> readPreference(const std::vector<HeaderWord>& words) {
        const char* usage = "expected preference int|float \"key\" value";
        if (words.size() != 4 || !words[2].quoted)
            return usage;
        const std::string& key = words[2].text;
        // A key may come once across both types, so an int line and a float line for the same key
        // clash.
        if (!keys_.insert(key).second)
            return "the preference " + quoteString(key) + " appears twice";
        // The 0 holds the place until one of the branches below stores the parsed value. The type
        // stored matters: preferenceLine and prepareReplay choose between int and float by it.
        RecordedPreference preference{key, 0};
        if (words[1].text == "int") {
            const auto value = parseInt32(words[3].text);
            if (!value)
                return "expected a whole number in int32 range for " + quoteString(key);
            preference.value = *value;
        } else if (words[1].text == "float") {
            const auto value = parseFloatPreference(words[3].text);
            if (!value)
                return "expected a number for " + quoteString(key);
            preference.value = *value;
        } else {
            return usage;
        }
        recording_.preferences.push_back(std::move(preference));
        return std::nullopt;
    }

    static std::optional<std::int32_t> parseInt32(const std::string& text) {
        std::int32_t value = 0;
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        // The whole text must be the number: 12x stops at the x, and 2147483648, one above the
        // largest int32, gives a range error.
        if (text.empty() || error != std::errc() || stop != end)
            return std::nullopt;
        return value;
    }

    /// Floats as a store may hold them: finite, or an infinity.
    static std::optional<float> parseFloatPreference(const std::string& text) {
        // The two infinities are matched by hand, since parseNumber turns away what is not finite.
        if (text == "inf")
            return std::numeric_limits<float>::infinity();
        if (text == "-inf")
            return -std::numeric_limits<float>::infinity();
        return parseNumber(text);
    }

    SessionRecording& recording_;
    std::set<std::string, std::less<>> seen_;
    std::set<std::string, std::less<>> keys_;
};

/// "preference int \"key\" 5" and the like.
std::string preferenceLine(const RecordedPreference& preference) {
    const std::string start = "preference ";
    const std::string key = " " + quoteString(preference.key) + " ";
    if (const auto* whole = std::get_if<std::int32_t>(&preference.value))
        return start + "int" + key + std::to_string(*whole);
    const float number = std::get<float>(preference.value);
    // inf and -inf are the exact spellings that parseFloatPreference looks for.
    const std::string value =
        std::isinf(number) ? (number > 0.0f ? "inf" : "-inf") : formatNumber(number);
    return start + "float" + key + value;
}

}  // namespace

Outcome<SessionRecording> SessionRecording::parse(std::string_view text,
                                                  std::string_view sourceName) {
    using Result = Outcome<SessionRecording>;
    const std::string source(sourceName);
    const std::string damaged = source + ": damaged session recording: ";
    SessionRecording recording;
    HeaderReader header(recording);
    bool begun = false;
    std::size_t lineNumber = 0;
    std::size_t position = 0;
    std::optional<std::size_t> timelineStart;
    while (position < text.size() && !timelineStart) {
        ++lineNumber;
        const std::size_t lineEnd = std::min(text.find('\n', position), text.size());
        const std::string_view line = text.substr(position, lineEnd - position);
        const auto fail = [&](const std::string& what) {
            return Result::failure(source + ":" + std::to_string(lineNumber) + ": " + what);
        };
        Outcome<std::vector<HeaderWord>> words = headerWords(line);
        // Until the session line has come, any other content, even a line that cannot be split,
        // means a different kind of file. Blank and comment lines pass, which the comment that
        // write puts first relies on.
        if (!begun && (!words || (!words.value().empty() && words.value()[0].text != "session"))) {
            return Result::failure(source +
                                   ": not a session recording (its first line should be "
                                   "\"session " +
                                   std::to_string(kVersion) + "\")");
        }
        if (!words)
            return fail(words.error());
        if (words.value().empty()) {
            position = lineEnd + 1;
            continue;
        }
        const std::vector<HeaderWord>& found = words.value();
        if (!begun) {
            const auto version = found.size() == 2 ? parseWholeNumber(found[1].text) : std::nullopt;
            if (!version)
                return fail("expected \"session\" and the format's version number");
            // The version must match exactly; older and newer ones are both refused.
            if (*version != kVersion) {
                return fail("a session recording of version " + std::to_string(*version) +
                            "; this game reads version " + std::to_string(kVersion));
            }
            begun = true;
        } else if (!found[0].quoted && parseWholeNumber(found[0].text)) {
            // position stays at the start of this line, because InputTimeline::parse gets it as
            // its first, and lineNumber still names it. A number in quotes does not start the
            // timeline.
            timelineStart = position;
            break;
        } else if (auto problem = header.read(found)) {
            return fail(*problem);
        }
        position = lineEnd + 1;
    }
    if (!begun)
        return Result::failure(source + ": not a session recording (the file is empty)");
    if (const auto keyword = header.missing())
        return Result::failure(damaged + "its header has no \"" + *keyword + "\" line");

    if (timelineStart) {
        auto timeline = InputTimeline::parse(text.substr(*timelineStart), sourceName, lineNumber);
        if (!timeline)
            return Result::failure(timeline.error());
        recording.input = std::move(timeline).value();
    }
    const std::optional<std::uint64_t> end = recording.input.endFrame();
    // Handled on its own, since 0 frames have no last frame to compare with; even an end line
    // alone is refused.
    if (recording.frames == 0) {
        if (!recording.input.events().empty() || !recording.input.frameTimes().empty() || end)
            return Result::failure(damaged + "it has input for frames, but its header says 0");
        return recording;
    }
    // Frames count from 0, so a header with frames 300 needs an end line for frame 299.
    const std::uint64_t last = recording.frames - 1;
    // The end line is required from one frame up, because without it a text cut off between two
    // lines could pass as complete.
    if (!end) {
        return Result::failure(damaged + "it stops before the end line of frame " +
                               std::to_string(last) + " (the file may be cut short)");
    }
    if (*end != last) {
        return Result::failure(damaged + "its end line names frame " + std::to_string(*end) +
                               ", but its header says " + std::to_string(recording.frames) +
                               " frames (the last is " + std::to_string(last) + ")");
    }
    return recording;
}

// parse takes the header lines in any order, but session must come first and the timeline last,
// since a line that starts with a number closes the header.
std::string SessionRecording::write() const {
    std::string text = "# session recording; replay it with: game --headless --replay FILE\n";
    text += "session " + std::to_string(kVersion) + "\n";
    text += "seed " + std::to_string(seed) + "\n";
    text += "scene " + quoteString(scene) + "\n";
    text += "frames " + std::to_string(frames) + "\n";
    text += "frametime " + formatNumber(frameTime) + "\n";
    text += "screen " + formatNumber(screenSize.x) + " " + formatNumber(screenSize.y) + "\n";
    for (const RecordedPreference& preference : preferences)
        text += preferenceLine(preference) + "\n";
    return text + input.write();
}

Outcome<SessionRecording> readSessionRecording(const std::filesystem::path& file) {
    // The size limit is the timeline's own, applied here to the whole recording.
    auto text = readWholeFile(file, InputTimeline::kMaxFileBytes);
    if (!text) {
        return Outcome<SessionRecording>::failure("cannot read session recording " + file.string() +
                                                  ": it " + text.error());
    }
    return SessionRecording::parse(text.value(), file.string());
}

Outcome<void> writeSessionRecording(const std::filesystem::path& file,
                                    const SessionRecording& recording) {
    if (std::optional<std::string> error = writeFileAtomically(file, recording.write()))
        return Outcome<void>::failure(*error);
    return Outcome<void>::success();
}

}  // namespace engine
