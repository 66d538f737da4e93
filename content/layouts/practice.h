// The practice screen's layout, "PracticeScene.csb".
#pragma once

#include "content/layouts/layout_tree.h"

namespace content::layouts {

Layout practiceLayout();

} // namespace content::layouts
