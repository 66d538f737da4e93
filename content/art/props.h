// Small objects shared by several pictures: the carried items, coins, flames, crystals.
#pragma once

#include <cairo.h>

#include "content/art/colour.h"

namespace content::art {

// Each is drawn centred on (x, y) with `size` as its rough height, in phone units.
void coin(cairo_t* cr, double x, double y, double size, double turn = 1.0);
void flame(cairo_t* cr, double x, double y, double size, double flicker = 0.0);
void crystal(cairo_t* cr, double x, double y, double size);
void hourglass(cairo_t* cr, double x, double y, double size, double tilt = 0.0);
void miniTornado(cairo_t* cr, double x, double y, double size, double phase = 0.0);
void coinSack(cairo_t* cr, double x, double y, double size);
void snowflake(cairo_t* cr, double x, double y, double size, Colour colour);
void lightning(cairo_t* cr, double x, double y, double size, Colour colour);
void star(cairo_t* cr, double x, double y, double outer, double inner, int points, Colour colour,
          double outline);

} // namespace content::art
