#pragma once
// The left-handed HUD: the controls a drawing hand would cover move to the mirror place
// across the screen's vertical centre line.

#include <initializer_list>

namespace eng {
class Node;
}

namespace com::zelbo::glyphfury {

// Each node's centre to its mirror place; null nodes are skipped.
void mirrorAcrossScreen(std::initializer_list<eng::Node*> nodes);
// The leader to its mirror place and the followers by the same step, so a group that reads
// from left to right (a counter's pill and its number) keeps its own order.
void moveGroupAcrossScreen(eng::Node* leader, std::initializer_list<eng::Node*> followers);

} // namespace com::zelbo::glyphfury
