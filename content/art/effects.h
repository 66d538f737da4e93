// Short-lived effects and small pictures of play: coins, flames, falling decorations, the
// tornado, cooldown rings, the tutorial hand, the energy orb and bar, the coin icon.
#pragma once

#include "content/art/artwork.h"

namespace content::art {

Catalogue effectArt();

} // namespace content::art
