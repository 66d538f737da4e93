// The game's layouts, with every node the screens look up by name.
#pragma once

#include <vector>

#include "content/layouts/layout_tree.h"

namespace content::layouts {

std::vector<Layout> screenLayouts();

} // namespace content::layouts
