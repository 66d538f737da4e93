// Review pages: every baked picture on a checkerboard with its name, one page per sheet and
// one for the image files, plus one page with everything.
#pragma once

#include <string>
#include <vector>

#include "content/art/raster.h"

namespace content::art {

// Pages go to `<folder>/contact_sheet_<label>*.png`.
bool writeContactSheets(const std::string& folder, const std::string& label, const std::vector<Raster>& rasters);

} // namespace content::art
