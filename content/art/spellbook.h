// The practice screen's pictures: its menu button, the row of symbol slots, the cards, and a
// large picture of each symbol's stroke with its way and start marked.
#pragma once

#include "content/art/artwork.h"

namespace content::art {

// "btn-practice.png", "practice-slot.png", "practice-ring.png", "practice-card.png",
// "practice-plate.png" and "spell-<symbol frame>" (e.g. "spell-v.png") for every symbol.
Catalogue spellbookArt();

} // namespace content::art
