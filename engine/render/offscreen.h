#pragma once
// Draws a node tree into an off-screen target and reads it back with its alpha:
// what is not drawn stays transparent.

#include <string>

#include "engine/base/geometry.h"
#include "engine/render/image.h"

namespace eng {

class Node;

// World units map to target pixels as pixel = world * scale + offset (y up, from
// the target's bottom-left). The node is drawn where it stands in its parent.
Image renderOffscreen(Node* node, int width, int height, float scale, Vec2 offset);
// The view's design space fitted into the target and centred, as on screen.
Image renderOffscreen(Node* node, int width, int height);
// renderOffscreen, then saved as a PNG with alpha; false (and a log line) on failure.
bool saveOffscreenPng(Node* node, int width, int height, const std::string& path);

} // namespace eng
