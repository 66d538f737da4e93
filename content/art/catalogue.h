// Every picture the game names, from every module.
#pragma once

#include "content/art/artwork.h"

namespace content::art {

Catalogue fullCatalogue();

} // namespace content::art
