// Full-screen pictures: the six grounds, the five arenas laid over them and the splash.
#pragma once

#include "content/art/artwork.h"

namespace content::art {

// bg_game_01..06.png, map_01..05.png, bg_flash_scene.png.
Catalogue sceneryArt();

} // namespace content::art
