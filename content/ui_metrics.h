// Sizes of the interface pictures that layouts place other nodes against. The art bakes these
// pictures at exactly these sizes, and the layouts offset nodes by them.
#pragma once

namespace content::ui {

// check-box.png, check-box-press.png and check-tick.png, in phone units.
inline constexpr double checkBoxWidth = 66;
inline constexpr double checkBoxHeight = 72;

// btn-video.png and btn-video-press.png: a pill with a film icon at its left end. Its caption
// has the room from just right of the icon to just before the pill's round end. In phone units
// from the pill's centre.
inline constexpr double videoPillWidth = 300;
inline constexpr double videoPillHeight = 88;
inline constexpr double videoIconX = -112;
inline constexpr double videoIconWidth = 44;
inline constexpr double videoCaptionFrom = videoIconX + videoIconWidth / 2 + 8;
inline constexpr double videoCaptionTo = videoPillWidth / 2 - 14;

} // namespace content::ui
