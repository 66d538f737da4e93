#pragma once
// The launch's end as the backend sees it: a frame on screen (see beginLaunch, backend.h).

namespace eng {

// Called by whatever shows a finished frame; the first one after beginLaunch is logged
// and starts loading the libraries of sound and text.
void noteFramePresented();

} // namespace eng
