#pragma once
// The launch's end as the backend sees it: a frame on screen (see beginLaunch, backend.h).

namespace eng {

// Called by whatever shows a finished frame; the first one after beginLaunch is logged.
void noteFramePresented();

} // namespace eng
