/*
 * Builds an enemy from its symbol names, entry side and kind, and drives its walk, its status
 * effects and its defeat symbol by symbol. Both create() overloads store those values first and
 * then run build(), which makes the body, the symbol cards and, where wanted, the physics body and
 * the cue. The body sprite carries the leg animation, flash and spin, while the node itself
 * carries the movement. One index picks both the current name and the current card, and destroy()
 * moves it on until no symbol is left.
 */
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
#include "game/symbols.h"
#include "state/global.h"
#include "state/player_settings.h"

namespace com::zelbo::glyphfury {
namespace {

constexpr int kBodyZ = 1;
constexpr int kSymbolZ = 2;
constexpr float kNormalFrameDelay = 0.2f;
constexpr float kSlowFrameDelay = 0.6f;
constexpr float kTintStep = 0.15f;
constexpr float kStormSpin = 5.0f;
// With clear enemies on: symbol cards this much larger, and the kind's cue at the body's foot.
constexpr float kClearSymbolScale = 1.2f;
constexpr const char* kCueName = "cue";

// The picture word of each entry side for walking.
const char* walkWord(int pos) {
    // The order must match Enemy::Side, and side 1 picks "normal". A side outside 0 to 3 gives
    // null, which leaves the enemy without a body.
    static constexpr std::array<const char*, 4> words = {"left", "normal", "top", "bottom"};
    return pos >= 0 && pos < 4 ? words[static_cast<std::size_t>(pos)] : nullptr;
}

// An unknown name gives an empty string, for which setEnemy() puts in a blank sprite.
std::string symbolFrame(const std::string& name) {
    const Symbol* symbol = findSymbol(name);
    return symbol ? symbol->frame : std::string();
}

// The picture that tells a kind apart by its shape; none for plain enemies.
const char* cueImage(int type) {
    static constexpr std::array<const char*, 5> cues = {"cue-coin.png", "cue-fire.png", "cue-ice.png",
                                                        "cue-slow.png", "cue-storm.png"};
    // Kinds 2 to 6 map to entries 0 to 4: kind 4, the ice carrier, takes entry 2, "cue-ice.png".
    return type >= 2 && type <= 6 ? cues[static_cast<std::size_t>(type - 2)] : nullptr;
}

// Kind 3 from the top with frame 2 gives "enemy_3_top_02.png".
std::string bodyFrame(int type, const char* word, int frame) {
    return "enemy_" + std::to_string(type) + "_" + word + "_0" + std::to_string(frame) + ".png";
}

// One walk covers half the screen toward the centre.
bool walkVector(int pos, eng::Vec2& movement) {
    // Y grows upward, so an enemy from the top moves by a negative height: on a 960 by 640 screen
    // its walk is (0, -320), and one from the left walks (480, 0). An unknown side leaves movement
    // untouched and returns false.
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    switch (pos) {
    case Enemy::Left:
        movement = {visible.width * 0.5f, 0.0f};
        return true;
    case Enemy::Right:
        movement = {-visible.width * 0.5f, 0.0f};
        return true;
    case Enemy::Top:
        movement = {0.0f, -visible.height * 0.5f};
        return true;
    case Enemy::Bottom:
        movement = {0.0f, visible.height * 0.5f};
        return true;
    default:
        return false;
    }
}

} // namespace

// The fields are set before init() runs, since build() reads them to choose pictures and symbols.
// The casts do not check the range; walkWord() and walkVector() deal with a side that is out of
// it.
Enemy* Enemy::prepare(const std::vector<std::string>& names, int pos, int type) {
    auto* enemy = new Enemy();
    enemy->names = names;
    enemy->pos = static_cast<Side>(pos);
    enemy->type = static_cast<Kind>(type);
    enemy->setState(Walking);
    return enemy;
}

// Ends both create() overloads. On success the enemy goes to the autorelease pool, so the caller
// must add it to a parent or retain it to keep it; on failure it is deleted and the caller gets
// null.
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

// The result reports Node::init() alone: an enemy without a body picture still counts as created,
// but has no symbol cards, physics body or cue.
bool Enemy::build(bool withPhysics) {
    const bool ok = Node::init();
    addEnemy();
    if (enemySprite) {
        setEnemy();
        // setEnemy() hides every card it makes, so the first is shown here to match index 0.
        if (!symbolSprites.empty()) symbolSprites.front()->setVisible(true);
        if (withPhysics) attachBody();
        if (PlayerSettings::clearEnemies()) showCue();
    }
    // Coin carriers flash only when built without a body.
    const bool flashes = type != Plain && (type != CoinCarrier || !withPhysics);
    if (flashes) tintTo();
    return ok;
}

void Enemy::attachBody() {
    eng::PhysicsBody* body =
        eng::PhysicsBody::createBox(enemySprite->getContentSize(), eng::PhysicsMaterial{1.0f, 0.0f, 1.0f});
    // With rotation and gravity off, the body neither tips nor falls while the walk action moves
    // the enemy.
    body->setRotationEnable(false);
    body->setDynamic(true);
    body->setGravityEnable(false);
    body->setTag(tags::kEnemy);
    body->setContactTestBitmask(tags::kEnemyContactTest);
    enemySprite->setPhysicsBody(body);
}

std::string Enemy::getName() {
    if (index < 0 || static_cast<std::size_t>(index) >= names.size()) return kSlashed;
    return names[static_cast<std::size_t>(index)];
}

// Changes only the entry in names; the card made for it in setEnemy() keeps its picture. An index
// outside the list changes nothing.
void Enemy::setName(std::string value) {
    if (index < 0 || static_cast<std::size_t>(index) >= names.size()) return;
    names[static_cast<std::size_t>(index)] = std::move(value);
}

// The copy is built anew from the names, side and kind, so it starts at its first symbol and in
// the walking state, even if this enemy has already lost symbols or is frozen.
Enemy* Enemy::cloning() {
    return create(names, pos, type);
}

Enemy* Enemy::cloning1() {
    return create(names, pos, type, false);
}

void Enemy::addEnemy() {
    enemySprite = nullptr;
    // changeColorEnemy() comes here too, and without this the new walk would mix in frames of the
    // old kind.
    walkFrames.clear();
    const char* word = walkWord(pos);
    if (!word) return;
    enemySprite = eng::Sprite::createWithSpriteFrameName(bodyFrame(type, word, 1));
    // A frame that the cache does not have is left out, so a walk may run on fewer than four
    // pictures.
    for (int k = 1; k <= 4; ++k) {
        if (eng::SpriteFrame* frame =
                eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(bodyFrame(type, word, k))) {
            walkFrames.pushBack(frame);
        }
    }
    if (enemySprite) addChild(enemySprite, kBodyZ);
}

// Appends one card per name, in order, without clearing the list; a second call would leave more
// cards than names and break the shared index.
void Enemy::setEnemy() {
    for (const std::string& name : names) {
        const std::string frame = symbolFrame(name);
        eng::Sprite* symbol = frame.empty() ? nullptr : eng::Sprite::createWithSpriteFrameName(frame);
        // A blank picture keeps the sprites in step with the names.
        if (!symbol) symbol = eng::Sprite::create();
        addChild(symbol, kSymbolZ);
        symbol->setVisible(false);
        if (PlayerSettings::clearEnemies()) symbol->setScale(kClearSymbolScale);
        symbolSprites.pushBack(symbol);
    }
}

void Enemy::showCue() {
    // Done before the lookup, so that a change to a kind without a cue also takes the old one
    // away.
    removeChildByName(kCueName, true);
    const char* image = cueImage(type);
    eng::Sprite* cue = image && enemySprite ? eng::Sprite::create(image) : nullptr;
    if (!cue) return;
    // At the body's lower right, clear of the symbol card above the head.
    const eng::Size body = enemySprite->getContentSize();
    // A body of 100 by 200 puts the cue at (34, -60) in the node's own coordinates.
    cue->setPosition(body.width * 0.34f, -body.height * 0.3f);
    addChild(cue, kSymbolZ, kCueName);
}

// Does nothing without a body or frames. At a pace of 0.5 a frame of 0.2 s lasts 0.4 s, the same
// stretch that runMyAction() gives the walk.
void Enemy::runWalkAnimation(float secondsPerFrame) {
    if (!enemySprite || walkFrames.empty()) return;
    std::vector<eng::SpriteFrame*> frames(walkFrames.begin(), walkFrames.end());
    // Legs keep step with the game speed.
    eng::Animation* animation = eng::Animation::create(frames, secondsPerFrame / PlayerSettings::pace());
    enemySprite->runAction(eng::RepeatForever::create(eng::Animate::create(animation)));
}

void Enemy::runNormalAnimation() {
    runWalkAnimation(kNormalFrameDelay);
}

void Enemy::runSlowAnimation() {
    runWalkAnimation(kSlowFrameDelay);
}

// The tests are strict and the higher one comes first: from the top, a carrier takes 8 s at score
// 20, 7 s at 50 and 6 s at 51, while a plain enemy drops from 6 s to 4 s at 21. From the left and
// right the score makes no difference.
int Enemy::walkDuration(int pos, int type, int score) {
    const bool plain = type == Plain;
    if (pos == Top || pos == Bottom) {
        if (score > 50) return plain ? 4 : 6;
        if (score > 20) return plain ? 4 : 7;
    }
    return plain ? 6 : 8;
}

// Stopping first keeps two walks from adding up their movement. The move is relative, so a walk
// restarted midway again covers half a screen from where the enemy stands, and seconds sets only
// its speed.
void Enemy::runMyAction(int seconds) {
    stopAllActions();
    eng::Vec2 movement;
    if (!walkVector(pos, movement)) return;
    runAction(eng::MoveBy::create(static_cast<float>(seconds) / PlayerSettings::pace(), movement));
}

// Puts the state back to walking. The score is read once here, so points won later do not change a
// walk already under way.
void Enemy::runNormalAction() {
    setState(Walking);
    runNormalAnimation();
    runMyAction(walkDuration(pos, type, Global::getInstance()->score));
}

// Leaves the state as it is. The time is the same for every side, kind and score; only the pace
// still stretches it.
void Enemy::runSlowAction() {
    runSlowAnimation();
    runMyAction(kSlowWalk);
}

// The enemy walks for one second and then freezes. The scheduled step removes itself by its key,
// so it fires once, and cancelIceAction() relies on that same key.
void Enemy::runIceAction() {
    runNormalAction();
    schedule(
        [this](float) {
            stopAllActions();
            eng::Sprite* ice = eng::Sprite::createWithSpriteFrameName("img-iceberg.png");
            // Set whether or not the iceberg picture was found, so the freeze counts even when it
            // cannot be drawn.
            setState(Frozen);
            if (ice) addChild(ice, kBodyZ, "ice");
            unschedule("nextIce");
        },
        "nextIce", 1.0f);
}

void Enemy::cancelIceAction() { unschedule("nextIce"); }

// Works like runIceAction() but under its own key, so cancelIceAction() does not stop it. The
// flame starts its own loop when it is created.
void Enemy::runFireAction() {
    runNormalAction();
    schedule(
        [this](float) {
            stopAllActions();
            FireEffect* fire = FireEffect::create();
            setState(Burning);
            if (fire) addChild(fire, kBodyZ, "fire");
            unschedule("nextFire");
        },
        "nextFire", 1.0f);
}

// Each call of the lambda makes a new action, so the body and the card have one each. Two turns in
// 5 s come to 144 degrees a second.
void Enemy::RunStormAction() {
    // Two turns about the screen's vertical axis.
    auto spin = [] { return eng::RotateBy::create(kStormSpin, eng::Vec3{0.0f, 720.0f, 0.0f}); };
    if (enemySprite) enemySprite->runAction(spin());
    if (!symbolSprites.empty()) symbolSprites.front()->runAction(spin());
}

void Enemy::destroy() {
    // With two cards, the first call finds 0 < 1, swaps card 0 for card 1 and leaves the enemy
    // alive; the second finds 1 < 1 false and removes it. Without cards the limit is -1, so the
    // first call removes it.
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
    // Written after the removal, so keep must still be in scope here.
    isDestroy = true;
}

// Adds to the colour for 0.15 s and takes it back in the next 0.15 s, so one flash lasts 0.3 s.
void Enemy::tintTo() {
    if (!enemySprite) return;
    eng::TintBy* flash = eng::TintBy::create(kTintStep, 255, 255, 255);
    enemySprite->runAction(eng::RepeatForever::create(eng::Sequence::create({flash, flash->reverse()})));
}

// The new kind must be set before this call, because addEnemy() and showCue() choose their
// pictures by it. The symbol cards and the index stay as they are, and the new body gets no
// physics body.
void Enemy::changeColorEnemy() {
    // The old body stays a child with its animation, flash and physics body.
    enemySprite = nullptr;
    addEnemy();
    runNormalAnimation();
    tintTo();
    if (PlayerSettings::clearEnemies()) showCue();
}

} // namespace com::zelbo::glyphfury
