#include "actors/enemy.h"
#include "actors/physics_tags.h"

#include <array>

#include "actors/fire_effect.h"
#include "engine/actions/animate.h"
#include "engine/actions/move_by.h"
#include "engine/actions/repeat_forever.h"
#include "engine/actions/rotate_by.h"
#include "engine/actions/sequence.h"
#include "engine/actions/tint_by.h"
#include "engine/director/director.h"
#include "engine/physics/physics_body.h"
#include "engine/render/animation.h"
#include "engine/render/sprite_frame_cache.h"
#include "state/global.h"

namespace com::zelbo::glyphfury {
namespace {

constexpr int kBodyZ = 1;
constexpr int kSymbolZ = 2;
constexpr unsigned kEnemyContactTest = 2;
constexpr float kNormalFrameDelay = 0.2f;
constexpr float kSlowFrameDelay = 0.6f;
constexpr float kTintStep = 0.15f;
constexpr float kStormSpin = 5.0f;

// The picture word of each entry side for walking.
const char* walkWord(int pos) {
    static constexpr std::array<const char*, 4> words = {"left", "normal", "top", "bottom"};
    return pos >= 0 && pos < 4 ? words[static_cast<std::size_t>(pos)] : nullptr;
}

std::string symbolFrame(const std::string& name) {
    struct Entry {
        const char* name;
        const char* frame;
    };
    static constexpr std::array<Entry, 8> table = {{{"V", "v.png"},
                                                    {"Caret", "caret.png"},
                                                    {"W", "w.png"},
                                                    {"M", "m.png"},
                                                    {"Custom1", "custom1.png"},
                                                    {"Custom2", "custom2.png"},
                                                    {"Horizontal", "horizontal.png"},
                                                    {"Z", "z.png"}}};
    for (const Entry& entry : table) {
        if (name == entry.name) return entry.frame;
    }
    return {};
}

std::string bodyFrame(int type, const char* word, int frame) {
    return "enemy_" + std::to_string(type) + "_" + word + "_0" + std::to_string(frame) + ".png";
}

// One walk covers half the screen toward the centre.
bool walkVector(int pos, eng::Vec2& movement) {
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    switch (pos) {
    case 0:
        movement = {visible.width * 0.5f, 0.0f};
        return true;
    case 1:
        movement = {-visible.width * 0.5f, 0.0f};
        return true;
    case 2:
        movement = {0.0f, -visible.height * 0.5f};
        return true;
    case 3:
        movement = {0.0f, visible.height * 0.5f};
        return true;
    default:
        return false;
    }
}

} // namespace

Enemy* Enemy::prepare(const std::vector<std::string>& names, int pos, int type) {
    auto* enemy = new Enemy();
    enemy->names = names;
    enemy->pos = pos;
    enemy->type = type;
    enemy->setState(0);
    return enemy;
}

Enemy* Enemy::adopt(Enemy* enemy, bool initialised) {
    if (initialised) {
        enemy->autorelease();
        return enemy;
    }
    delete enemy;
    return nullptr;
}

Enemy* Enemy::create(const std::vector<std::string>& names, int pos, int type) {
    Enemy* enemy = prepare(names, pos, type);
    return adopt(enemy, enemy->init());
}

Enemy* Enemy::create(const std::vector<std::string>& names, int pos, int type, bool flag) {
    Enemy* enemy = prepare(names, pos, type);
    return adopt(enemy, enemy->init(flag));
}

bool Enemy::init() {
    return build(true);
}

bool Enemy::init(bool) {
    return build(false);
}

bool Enemy::build(bool withPhysics) {
    const bool ok = Node::init();
    addEnemy();
    if (enemySprite) {
        setEnemy();
        if (!symbolSprites.empty()) symbolSprites.front()->setVisible(true);
        if (withPhysics) attachBody();
    }
    // Coin carriers flash only when built without a body.
    const bool flashes = type != 1 && (type != 2 || !withPhysics);
    if (flashes) tintTo();
    return ok;
}

void Enemy::attachBody() {
    eng::PhysicsBody* body =
        eng::PhysicsBody::createBox(enemySprite->getContentSize(), eng::PhysicsMaterial{1.0f, 0.0f, 1.0f});
    body->setRotationEnable(false);
    body->setDynamic(true);
    body->setGravityEnable(false);
    body->setTag(tags::kEnemy);
    body->setContactTestBitmask(kEnemyContactTest);
    enemySprite->setPhysicsBody(body);
}

std::string Enemy::getName() {
    if (index < 0 || static_cast<std::size_t>(index) >= names.size()) return "moved";
    return names[static_cast<std::size_t>(index)];
}

void Enemy::setName(std::string value) {
    if (index < 0 || static_cast<std::size_t>(index) >= names.size()) return;
    names[static_cast<std::size_t>(index)] = std::move(value);
}

Enemy* Enemy::cloning() {
    return create(names, pos, type);
}

Enemy* Enemy::cloning1() {
    return create(names, pos, type, false);
}

void Enemy::addEnemy() {
    enemySprite = nullptr;
    walkFrames.clear();
    const char* word = walkWord(pos);
    if (!word) return;
    enemySprite = eng::Sprite::createWithSpriteFrameName(bodyFrame(type, word, 1));
    for (int k = 1; k <= 4; ++k) {
        if (eng::SpriteFrame* frame =
                eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(bodyFrame(type, word, k))) {
            walkFrames.pushBack(frame);
        }
    }
    if (enemySprite) addChild(enemySprite, kBodyZ);
}

void Enemy::setEnemy() {
    for (const std::string& name : names) {
        const std::string frame = symbolFrame(name);
        eng::Sprite* symbol = frame.empty() ? nullptr : eng::Sprite::createWithSpriteFrameName(frame);
        // A blank picture keeps the sprites in step with the names.
        if (!symbol) symbol = eng::Sprite::create();
        addChild(symbol, kSymbolZ);
        symbol->setVisible(false);
        symbolSprites.pushBack(symbol);
    }
}

void Enemy::runWalkAnimation(float secondsPerFrame) {
    if (!enemySprite || walkFrames.empty()) return;
    std::vector<eng::SpriteFrame*> frames(walkFrames.begin(), walkFrames.end());
    eng::Animation* animation = eng::Animation::create(frames, secondsPerFrame);
    enemySprite->runAction(eng::RepeatForever::create(eng::Animate::create(animation)));
}

void Enemy::runNormalAnimation() {
    runWalkAnimation(kNormalFrameDelay);
}

void Enemy::runSlowAnimation() {
    runWalkAnimation(kSlowFrameDelay);
}

int Enemy::walkDuration(int pos, int type, int score) {
    const bool plain = type == 1;
    if (pos == 2 || pos == 3) {
        if (score > 50) return plain ? 4 : 6;
        if (score > 20) return plain ? 4 : 7;
    }
    return plain ? 6 : 8;
}

void Enemy::runMyAction(int seconds) {
    stopAllActions();
    eng::Vec2 movement;
    if (!walkVector(pos, movement)) return;
    runAction(eng::MoveBy::create(static_cast<float>(seconds), movement));
}

void Enemy::runNormalAction() {
    setState(0);
    runNormalAnimation();
    runMyAction(walkDuration(pos, type, Global::getInstance()->score));
}

void Enemy::runSlowAction() {
    runSlowAnimation();
    runMyAction(kSlowWalk);
}

void Enemy::runIceAction() {
    runNormalAction();
    schedule(
        [this](float) {
            stopAllActions();
            eng::Sprite* ice = eng::Sprite::createWithSpriteFrameName("img-iceberg.png");
            setState(1);
            if (ice) addChild(ice, kBodyZ, "ice");
            unschedule("nextIce");
        },
        "nextIce", 1.0f);
}

void Enemy::cancelIceAction() { unschedule("nextIce"); }

void Enemy::runFireAction() {
    runNormalAction();
    schedule(
        [this](float) {
            stopAllActions();
            FireEffect* fire = FireEffect::create();
            setState(2);
            if (fire) addChild(fire, kBodyZ, "fire");
            unschedule("nextFire");
        },
        "nextFire", 1.0f);
}

void Enemy::RunStormAction() {
    // Two turns about the screen's vertical axis.
    auto spin = [] { return eng::RotateBy::create(kStormSpin, eng::Vec3{0.0f, 720.0f, 0.0f}); };
    if (enemySprite) enemySprite->runAction(spin());
    if (!symbolSprites.empty()) symbolSprites.front()->runAction(spin());
}

void Enemy::destroy() {
    if (index >= 0 && index < static_cast<int>(symbolSprites.size()) - 1) {
        symbolSprites.at(static_cast<std::size_t>(index))->setVisible(false);
        ++index;
        symbolSprites.at(static_cast<std::size_t>(index))->setVisible(true);
        return;
    }
    eng::RefPtr<Enemy> keep(this); // the parent may hold the last reference
    stopAllActions();
    setVisible(false);
    removeFromParent();
    isDestroy = true;
}

void Enemy::tintTo() {
    if (!enemySprite) return;
    eng::TintBy* flash = eng::TintBy::create(kTintStep, 255, 255, 255);
    enemySprite->runAction(eng::RepeatForever::create(eng::Sequence::create({flash, flash->reverse()})));
}

void Enemy::changeColorEnemy() {
    // The old body stays a child with its animation, flash and physics body.
    enemySprite = nullptr;
    addEnemy();
    runNormalAnimation();
    tintTo();
}

} // namespace com::zelbo::glyphfury
