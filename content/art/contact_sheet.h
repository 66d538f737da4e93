// A review page: every baked picture on a checkerboard with its name, at its real size unless
// it is large.
#pragma once

#include <string>
#include <vector>

#include "content/art/raster.h"

namespace content::art {

// The page goes to `<folder>/contact_sheet_<label>.png`.
bool writeContactSheets(const std::string& folder, const std::string& label,
                        const std::vector<Raster>& rasters);

} // namespace content::art
