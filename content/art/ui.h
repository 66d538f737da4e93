// Buttons, panels, check boxes and icons of the screens, and the game's item buttons.
#pragma once

#include <functional>

#include "content/art/artwork.h"
#include "content/art/pen.h"

namespace content::art {

// btn-item-*-{normal,pressing}.png, the energy button and everything the layouts name.
Catalogue uiArt();

// Draws an icon centred on (0, 0).
using Icon = std::function<void(cairo_t*)>;

// A face that sits on a darker lip; pressed, it sinks onto the lip.
void pressable(cairo_t* cr, const PathFn& face, Colour colour, bool pressed, bool dim, const Icon& icon);
void roundButton(cairo_t* cr, double radius, Colour colour, bool pressed, const Icon& icon, bool dim = false);

} // namespace content::art
