// Buttons, panels, check boxes and icons of the screens, and the game's item buttons.
#pragma once

#include "content/art/artwork.h"

namespace content::art {

// btn-item-*-{normal,pressing}.png, the energy button and everything the layouts name.
Catalogue uiArt();

} // namespace content::art
