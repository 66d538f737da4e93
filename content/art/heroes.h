// The seven heroes: two idle frames and an attack pose each, as image files.
#pragma once

#include "content/art/artwork.h"

namespace content::art {

// AniPlayer{1..7}-{1,2,3}.png.
Catalogue heroArt();

// One hero (1..7) standing on (0, 0); frame 1 and 2 idle, 3 attacking.
void drawHero(cairo_t* cr, int hero, int frame);

} // namespace content::art
