// The symbol badges shown above enemies: the stroke to draw, with its start marked.
#pragma once

#include "content/art/artwork.h"

namespace content::art {

// v.png, caret.png, w.png, m.png, custom1.png, custom2.png, horizontal.png, z.png in "key".
Catalogue symbolArt();

} // namespace content::art
