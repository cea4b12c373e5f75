#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

/// Texts kept once each for as long as their owner lives, each named by a small number: the
/// tags of scene objects, of which a game has a handful and a level thousands of carriers, so
/// that each carrier holds a few bits instead of its own text. Number 0 is the empty text.
class InternedStrings {
  public:
    /// Numbers fit in this many bits.
    static constexpr int kNumberBits = 22;

    InternedStrings();

    /// The number of `text`, given on first use. Throws std::length_error once 2^22 different
    /// texts are kept.
    std::uint32_t intern(std::string_view text);
    /// The text of a number given out by intern().
    const std::string& text(std::uint32_t number) const { return texts_[number]; }

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };

    /// By number; a deque, so that the keys below stay where they are as it grows.
    std::deque<std::string> texts_;
    std::unordered_map<std::string_view, std::uint32_t, Hash, std::equal_to<>> numbers_;
};

}  // namespace engine
