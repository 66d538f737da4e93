/*
 * Shows one item picture, picked by the carrier's kind, and slides it from start to target before
 * the node leaves its parent. create() sets the kind and both points before init(), because init()
 * reads them and starts the move at once.
 */
#include "actors/item_random.h"

#include "actors/enemy.h"
#include "engine/actions/call.h"
#include "engine/actions/move_to.h"
#include "engine/actions/sequence.h"
#include "engine/scene/sprite.h"

namespace com::zelbo::glyphfury {
namespace {

constexpr float kFlight = 1.0f;

const char* itemPicture(int type) {
    switch (type) {
    case Enemy::FireCarrier:
        return "btn-item-fire-normal.png";
    case Enemy::IceCarrier:
        return "btn-item-ice-normal.png";
    case Enemy::SlowCarrier:
        return "btn-item-slow-normal.png";
    case Enemy::StormCarrier:
        return "btn-item-storm-normal.png";
    // Kinds 1 and 2 end here as well, so they get no picture.
    default:
        return nullptr;
    }
}

} // namespace

ItemRandom* ItemRandom::create(int type, eng::Vec2 start, eng::Vec2 target) {
    auto* item = new ItemRandom();
    item->type = type;
    item->start = start;
    item->target = target;
    if (item->init()) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool ItemRandom::init() {
    if (!Node::init()) return false;
    const char* picture = itemPicture(type);
    eng::Sprite* sprite = picture ? eng::Sprite::create(picture) : nullptr;
    // Returns before the move is started, so an empty node does not reach the destroy() call at
    // the end of the flight.
    if (!sprite) return true;
    setPosition(start);
    addChild(sprite);
    runActionMove();
    return true;
}

void ItemRandom::runActionMove() {
    runAction(eng::Sequence::create(
        {eng::MoveTo::create(kFlight, target), eng::Call::create([this] { destroy(); })}));
}

void ItemRandom::destroy() {
    removeFromParent();
}

} // namespace com::zelbo::glyphfury
