#pragma once
// Turns the JSON of one layout node, and its children, into engine nodes.

#include <rapidjson/document.h>

#include "engine/layout/json_fields.h"

namespace eng {
class Node;
}

namespace eng::layout {

// Deeper trees are refused (they are a damaged file, and recursion must end).
inline constexpr int kMaxDepth = 64;

// An autoreleased node; null when `json` is not a node at all.
Node* buildNode(const rapidjson::Value& json, Report& report, int depth = 0);

} // namespace eng::layout
