// The settings screen's layout.
#pragma once

#include "content/layouts/layout_tree.h"

namespace content::layouts {

// "SettingsScene.csb": a row per setting, each a caption and its control.
Layout settingsLayout();

} // namespace content::layouts
