#pragma once
// The launch's resolution tables: which design size and which resource folders
// each screen shape gets. Phones draw 640 wide, 4:3 tablets 1536 wide.

#include "app/screen_constants.h"

namespace com::zelbo::glyphfury {

com::zelbo::SizeToAspectRatios launchDesignSizes();
com::zelbo::AspectRatioToDirectories launchDirectories();

} // namespace com::zelbo::glyphfury
