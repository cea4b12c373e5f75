#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace engine {

/// Texts kept once each for as long as their owner lives, handed out by a stable address: the
/// tags of scene objects, of which a game has a handful and a level thousands of carriers, so
/// that each carrier holds a pointer instead of its own text.
class InternedStrings {
  public:
    /// The kept copy of `text`, made on first use.
    const std::string& intern(std::string_view text);

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };

    std::unordered_set<std::string, Hash, std::equal_to<>> kept_;
};

}  // namespace engine
