#pragma once

#include "player/light_zone.h"

namespace player {

/// A light zone that the ray gun cannot shoot out.
class IndestructableLight : public LightZone {};

}  // namespace player
