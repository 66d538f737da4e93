// The heroes' weapons: drawn in the heroes' hands and thrown as their own pictures.
#pragma once

#include <cairo.h>

#include "content/art/artwork.h"

namespace content::art {

// Each is drawn around (0, 0), pointing up (y down is the handle's end), in phone units.
void drawSword(cairo_t* cr);
void drawHammer(cairo_t* cr);
void drawShuriken(cairo_t* cr);
void drawAxe(cairo_t* cr);
// The leaf hat seen at `turn` (0 from the side, 1 from above) and spun by `spin` degrees.
void drawLeafHat(cairo_t* cr, double turn, double spin);

// img_weapons_player{2,3,4,6}.png and leafhat1..3.png.
Catalogue weaponArt();

} // namespace content::art
