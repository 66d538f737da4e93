#pragma once
// Turns a layout file's "timeline" object into a Timeline.

#include <rapidjson/document.h>

#include "engine/layout/json_fields.h"

namespace eng {
class Timeline;
}

namespace eng::layout {

// An autoreleased timeline with every track that could be read.
Timeline* buildTimeline(const rapidjson::Value& json, Report& report);

} // namespace eng::layout
