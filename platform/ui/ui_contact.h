#pragma once

#include <compare>
#include <cstdint>

#include "platform/math/vec2.h"

namespace engine {

/// Which pointer or finger a contact with the screen comes from.
struct ContactId {
    enum class Source : std::uint8_t { pointer, finger };
    Source source = Source::pointer;
    std::int64_t finger = 0;  ///< the touch's id; 0 for the pointer

    static constexpr ContactId pointer() { return {}; }
    static constexpr ContactId touch(std::int64_t id) { return {Source::finger, id}; }
    auto operator<=>(const ContactId&) const = default;
};

/// A pointer button held down or a finger on the screen, as an element that it pressed sees
/// it. Positions in pixels from the top-left corner, y downward.
struct UiContact {
    ContactId id;
    Vec2 position;
    Vec2 movement;  ///< since the contact's previous event; zero when it went down
};

}  // namespace engine
