/*
 * Gives each distinct text one number, its index in a deque, while a map keyed by views into that
 * deque finds the number again.
 */
#include "platform/core/interned_strings.h"

#include <stdexcept>

namespace engine {

InternedStrings::InternedStrings() {
    texts_.emplace_back();
    numbers_.emplace(texts_.back(), 0);
}

std::uint32_t InternedStrings::intern(std::string_view text) {
    if (const auto found = numbers_.find(text); found != numbers_.end())
        return found->second;
    constexpr std::size_t kLimit = std::size_t{1} << kNumberBits;
    if (texts_.size() == kLimit) {
        throw std::length_error("more than " + std::to_string(kLimit - 1) +
                                " different tags cannot be kept");
    }
    const auto number = static_cast<std::uint32_t>(texts_.size());
    texts_.emplace_back(text);
    // The key must view the stored copy, since the caller's text may be gone by the next look-up.
    numbers_.emplace(texts_.back(), number);
    return number;
}

}  // namespace engine
