// Sizes of the interface pictures that layouts place other nodes against. The art bakes these
// pictures at exactly these sizes, and the layouts offset nodes by them.
#pragma once

namespace content::ui {

// check-box.png, check-box-press.png and check-tick.png, in phone units.
inline constexpr double checkBoxWidth = 66;
inline constexpr double checkBoxHeight = 72;

} // namespace content::ui
