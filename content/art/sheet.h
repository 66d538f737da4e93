// Sprite sheets: frames packed into one texture, with the property list that names them.
#pragma once

#include <string>
#include <vector>

#include "content/art/raster.h"

namespace content::art {

// Writes `<folder>/<name>.png` and `<folder>/<name>.plist`; false when a file cannot be written.
bool writeSheet(const std::string& folder, const std::string& name, const std::vector<const Raster*>& frames);

// Writes the picture under its own name in the folder.
bool writeImage(const std::string& folder, const Raster& raster);

} // namespace content::art
