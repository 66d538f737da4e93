/*
 * Moves nodes to their mirror place across the visible screen's centre line, adding a step from
 * stepToMirror() that is worked out per node or once for a whole group.
 */
#include "game/left_hand.h"

#include "engine/director/director.h"
#include "engine/scene/node.h"

namespace com::zelbo::glyphfury {
namespace {

// How far the node's centre moves to reach its mirror place, in its parent's space.
eng::Vec2 stepToMirror(const eng::Node* node) {
    const eng::Director* director = eng::Director::getInstance();
    const float left = director->getVisibleOrigin().x;
    const float width = director->getVisibleSize().width;
    const eng::Node* parent = node->getParent();
    const eng::Vec2 at = node->getPosition();
    const eng::Vec2 world = parent ? parent->convertToWorldSpace(at) : at;
    // With a left edge of 10 and a width of 300, world x 50 becomes 20 + 300 - 50 = 270, 40 from
    // the right edge as it was from the left.
    const eng::Vec2 mirrored(2 * left + width - world.x, world.y);
    return (parent ? parent->convertToNodeSpace(mirrored) : mirrored) - at;
}

} // namespace

void mirrorAcrossScreen(std::initializer_list<eng::Node*> nodes) {
    for (eng::Node* node : nodes) {
        if (node) node->setPosition(node->getPosition() + stepToMirror(node));
    }
}

void moveGroupAcrossScreen(eng::Node* leader, std::initializer_list<eng::Node*> followers) {
    if (!leader) return;
    // Measured in the leader's parent space, so followers should share that space.
    const eng::Vec2 step = stepToMirror(leader);
    leader->setPosition(leader->getPosition() + step);
    for (eng::Node* node : followers) {
        if (node) node->setPosition(node->getPosition() + step);
    }
}

} // namespace com::zelbo::glyphfury
