#pragma once
// The host activity in a browser (platform/host_activity.h): sharing through the
// page (page_sharing.h); the leaderboard of local best scores and the recorded
// ads as on the desktop.

#include <memory>

#include "platform/activity.h"

namespace host::web {

std::shared_ptr<platform::MethodTable> webActivityMethods();

} // namespace host::web
