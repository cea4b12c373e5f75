/*
 * Splits lines into words, and turns numbers into text and back. The words are views into the
 * caller's line, so they must not outlive its text.
 */
#include "platform/input/line_text.h"

#include <cassert>
#include <charconv>
#include <cmath>

namespace engine {

std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t position = 0;
    while (position < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t", position);
        if (start == std::string_view::npos) {
            break;
        }
        const std::size_t end = line.find_first_of(" \t", start);
        // For a last word that runs to the line's end, end is npos and the length is huge; substr
        // cuts it to what is left.
        words.push_back(line.substr(start, end - start));
        position = end == std::string_view::npos ? line.size() : end;
    }
    return words;
}

std::optional<std::uint64_t> parseWholeNumber(std::string_view word) {
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    // The whole word must be used up, so "12x" fails, as do "-1", an empty word and a value over
    // 64 bits.
    if (error != std::errc() || end != word.data() + word.size()) {
        return std::nullopt;
    }
    return number;
}

std::optional<float> parseNumber(std::string_view word) {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars also accepts "inf" and "nan", which isfinite turns away.
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string formatNumber(float value) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    assert(error == std::errc());
    return std::string(text, end);
}

std::string quote(std::string_view word) {
    return "\"" + std::string(word) + "\"";
}

}  // namespace engine
