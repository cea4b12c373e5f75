#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Pieces of the line-based text forms of input timelines and session recordings.

/// The words of a line, split at spaces and tabs.
std::vector<std::string_view> splitWords(std::string_view line);
/// A whole number, 0 or more, from the whole of `word`.
std::optional<std::uint64_t> parseWholeNumber(std::string_view word);
/// A finite float from the whole of `word`.
std::optional<float> parseNumber(std::string_view word);
/// The shortest text that reads back as exactly `value` (finite).
std::string formatNumber(float value);
/// `word` in double quotes, as it stands, for messages.
std::string quote(std::string_view word);

}  // namespace engine
