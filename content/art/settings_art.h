// The settings screen's pictures, and the cues that tell enemy kinds apart by shape.
#pragma once

#include "content/art/artwork.h"

namespace content::art {

// btn-settings, btn-choice, panel-row and cue-{coin,fire,ice,slow,storm}.png.
Catalogue settingsArt();

} // namespace content::art
