// The six enemy kinds: walk cycles for the four entry sides and the slashed animations.
#pragma once

#include "content/art/artwork.h"

namespace content::art {

// Which way the figure looks. An enemy entering from the left walks right, and so on; the
// frame words are the game's: "left", "normal" (from the right), "top", "bottom".
enum class Facing { Right, Left, Front, Back };

struct EnemyPose {
    double stride = 0; // -1..1: which leg is ahead
    double bob = 0;    // body lift, units (negative is up)
    bool hurt = false;
};

// Draws one enemy of `kind` (1..6) around its body's centre.
void drawEnemy(cairo_t* cr, int kind, Facing facing, const EnemyPose& pose);

// enemy_K_{left,normal,top,bottom}_0N.png and img-iceberg.png, in the "enemy" sheet.
Catalogue enemyWalkArt();
// enemy_K_{left,right,top,bottom}_slashed_0N.png, in the "enemy_slashed" sheet.
Catalogue enemyDeathArt();

} // namespace content::art
