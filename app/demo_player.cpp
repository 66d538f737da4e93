/*
 * Plays the game through made-up touches. Once started, `step` runs on each scheduler update: it
 * notes which screen is up, feeds a touch plan in progress, lets a pending wait run out, and only
 * then decides on something new. A decision becomes a plan, a list of down, move and up inputs
 * with frame numbers: `tap` makes one for a button, `planStroke` one for a symbol. `feedPlan`
 * passes them to the application as pointer events when their frame comes. A change of screen
 * drops the plan and lifts the finger.
 */
#include "app/demo_player.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "actors/enemy.h"
#include "content/symbol_paths.h"
#include "engine/app/application.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/scene/image_menu_item.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/time/scheduler.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/game_scene.h"
#include "game/pause_layer.h"
#include "game/saved_run.h"
#include "game/symbols.h"
#include "screens/game_over_scene.h"
#include "screens/menu_scene.h"
#include "screens/splash_scene.h"

namespace com::zelbo::glyphfury {
namespace {
// The pointer number sent with each event, so that down, moves and up belong to one touch.
constexpr int kFinger = 1;

// Pace of the hand, in world units (the design is 640 wide) and frames of 1/60 s.
constexpr float kStrokeSpeedMin = 1300.0f; // units per second along the stroke
constexpr float kStrokeSpeedMax = 2100.0f;
constexpr int kMovesPerFrame = 2; // a touch screen reports faster than the frame rate
constexpr float kFrameSeconds = 1.0f / 60.0f;

// Searches the direct children only and returns the first of the wanted type. The scene must not
// be null.
template <class T> T* layerOf(const eng::Scene* scene) {
    for (eng::Node* child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<T*>(child)) return layer;
    }
    return nullptr;
}

// Shown on screen: the node and every ancestor visible.
bool shown(const eng::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// Converts two opposite corners and sorts them, so a mirrored node still gets a box with a
// positive size.
eng::Rect worldBox(const eng::Node* node) {
    const eng::Size size = node->getContentSize();
    const eng::Vec2 a = node->convertToWorldSpace({0, 0});
    const eng::Vec2 b = node->convertToWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// A node's position is given in its parent's space, so the parent does the conversion; a node
// without one is taken to be in world space already.
eng::Vec2 worldPosition(const eng::Node* node) {
    const eng::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

int shownScore(const GameScene* game) {
    const eng::Label* label = game->getLabelScore();
    return label ? std::atoi(label->getString().c_str()) : 0;
}

// Arc-length positions of a polyline, from 0 at its start.
std::vector<float> arcLengths(const std::vector<eng::Vec2>& points) {
    std::vector<float> s(points.size(), 0.0f);
    for (std::size_t i = 1; i < points.size(); ++i)
        s[i] = s[i - 1] + points[i].distance(points[i - 1]);
    return s;
}

// Finds the first sample at or beyond the length `at` and interpolates from the one before it.
// With lengths 0, 10, 30 and `at` 15 that is sample 2, and the point lies (15 - 10) / 20 = 0.25 of
// the way from sample 1. Lengths outside the line give its ends; `points` must not be empty.
eng::Vec2 pointAt(const std::vector<eng::Vec2>& points, const std::vector<float>& s, float at) {
    const auto it = std::lower_bound(s.begin(), s.end(), at);
    if (it == s.begin()) return points.front();
    if (it == s.end()) return points.back();
    const auto j = static_cast<std::size_t>(it - s.begin());
    const float span = s[j] - s[j - 1];
    const float t = span > 0 ? (at - s[j - 1]) / span : 0.0f;
    return points[j - 1] + (points[j] - points[j - 1]) * t;
}
} // namespace

DemoPlayer::DemoPlayer(std::uint32_t seed) : _random(seed) {}

// The scheduled callback captures `this`, so it has to be withdrawn before the object goes.
DemoPlayer::~DemoPlayer() {
    stop();
}

void DemoPlayer::start() {
    if (_started) return;
    _started = true;
    // `stop` switches this back on; the `_started` flag keeps the two calls paired.
    SavedRun::setKeeping(false);
    eng::Director::getInstance()->getScheduler()->scheduleUpdate(
        this, [this](float) { step(); }, false);
}

void DemoPlayer::stop() {
    if (!_started) return;
    _started = false;
    SavedRun::setKeeping(true);
    eng::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

float DemoPlayer::uniform(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(_random);
}
int DemoPlayer::uniformInt(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(_random);
}
bool DemoPlayer::chance(float probability) {
    return uniform(0.0f, 1.0f) < probability;
}

void DemoPlayer::step() {
    eng::Director* director = eng::Director::getInstance();
    // During a transition no scene counts as running, which `noticeScreen` records as Changing, so
    // no new touch is planned until it is over.
    eng::Scene* running = director->isInTransition() ? nullptr : director->getRunningScene();
    noticeScreen(running);
    ++_screenFrames;
    if (_itemCooldown > 0) --_itemCooldown;
    // The plan comes before the wait: the pause that follows a stroke starts counting only when
    // its last input has been sent.
    if (_planPosition < _plan.size()) {
        feedPlan();
        return;
    }
    if (_waitFrames > 0) {
        --_waitFrames;
        return;
    }
    switch (_screen) {
    // `noticeScreen` reports Menu and GameOver only when the layer and its root node exist, so
    // they are used unchecked here. A missing button is left to `tap`, which ignores null.
    case Screen::Menu:
        // A moment on the menu, as attract mode shows it, then play.
        if (_screenFrames > 60) tap(layerOf<MenuScene>(running)->getRootNode()->getChildByName("btnPlay"));
        break;
    case Screen::GameOver:
        if (_screenFrames > 120) {
            // Four times in five the player goes for another run, otherwise back to the menu.
            const char* button = chance(0.8f) ? "btnPlay" : "btnHome";
            tap(layerOf<GameOverScene>(running)->getRootNode()->getChildByName(button));
        }
        break;
    case Screen::Game:
        playRun(layerOf<GameScene>(running));
        break;
    case Screen::None:
    case Screen::Changing:
    case Screen::Splash:
    case Screen::Other:
        break;
    }
}

// Works out the screen from the type of layer in the scene. On a change it resets what belonged to
// the old screen and draws a fresh wait, so the first move on a new screen does not come at a
// fixed moment.
void DemoPlayer::noticeScreen(eng::Scene* running) {
    Screen screen = Screen::Changing;
    if (running) {
        if (layerOf<GameScene>(running)) {
            screen = Screen::Game;
        } else if (layerOf<MenuScene>(running) && layerOf<MenuScene>(running)->getRootNode()) {
            screen = Screen::Menu;
        } else if (layerOf<GameOverScene>(running) && layerOf<GameOverScene>(running)->getRootNode()) {
            screen = Screen::GameOver;
        } else if (layerOf<SplashScene>(running)) {
            screen = Screen::Splash;
        } else {
            screen = Screen::Other;
        }
    }
    // A new screen is always a new scene, and two screens of one kind always have a
    // transition between them, so the pair tells every change.
    if (running == _scene && screen == _screen) return;
    if (_fingerDown) send(Input::Kind::Up, _fingerAt); // the screen changed under the finger
    _plan.clear();
    _planPosition = 0;
    // Kept for the comparison above only; the old scene may be gone by the next call, so it must
    // not be dereferenced.
    _scene = running;
    _screen = screen;
    _screenFrames = 0;
    _waitFrames = uniformInt(0, 40);
    if (screen == Screen::GameOver) {
        const auto* score = dynamic_cast<const eng::Text*>(
            layerOf<GameOverScene>(running)->getRootNode()->getChildByName("lbScore"));
        eng::log("DEMO: run %d over at %s points", _counts.runs, score ? score->getString().c_str() : "?");
    }
    if (screen == Screen::Game) {
        ++_counts.runs;
        // The score beyond which reactions slow down. With 50 here, a score of 70 adds 20 frames
        // to the pause after a stroke.
        _attention = uniformInt(30, 80);
        _itemCooldown = uniformInt(120, 600);
    }
}

// Makes at most one decision per call, in order of priority: resume a paused run, press the energy
// button, use an item, draw the target's symbol. Each of the first three returns once it has
// acted, since a second plan would overwrite the first.
void DemoPlayer::playRun(GameScene* game) {
    // Paused when the window lost focus, or resumed from the menu: the player takes it up again.
    if (game->isRunPaused()) {
        const PauseLayer* panel = game->getPauseLayer();
        eng::Button* resume = panel ? panel->getResumeButton() : nullptr;
        if (resume && shown(resume)) tap(resume);
        return;
    }
    const eng::Vec2 hero = game->getPlayer() ? worldPosition(game->getPlayer()) : eng::Vec2();
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    const eng::Vec2 origin = eng::Director::getInstance()->getVisibleOrigin();
    // One unit wider on each side, so an enemy right on the edge still counts as on screen.
    const eng::Rect screen(origin.x - 1, origin.y - 1, visible.width + 2, visible.height + 2);

    // The most pressing enemy: the nearest to the hero that is still walking.
    Enemy* target = nullptr;
    float best = 0.0f;
    int inPlay = 0;
    for (GameObject* object : game->getVisibleObjects()) {
        auto* enemy = dynamic_cast<Enemy*>(object);
        if (!enemy || !enemy->getParent() || enemy->getIsDestroy()) continue;
        const std::string name = enemy->getName();
        // An enemy already slashed, or one whose name has no path to draw, cannot be a target.
        if (name == kSlashed || !content::findSymbolPath(name)) continue;
        const eng::Vec2 at = worldPosition(enemy);
        if (!screen.containsPoint(at)) continue;
        ++inPlay;
        // Frozen and burning enemies stand still: they can wait.
        const float urgency =
            at.distance(hero) + (enemy->getState() == Enemy::Walking ? 0.0f : visible.width);
        // The smallest value wins and a tie keeps the earlier enemy. At a visible width of 640, a
        // walking enemy 500 units away goes before a frozen one at 50, which counts as 690.
        if (!target || urgency < best) {
            target = enemy;
            best = urgency;
        }
    }
    // At a width of 640 this means closer than 192 units. Enemies that stand still carry a whole
    // width extra, so only a walking one can raise the alarm.
    const bool danger = target && best < visible.width * 0.3f;

    eng::Button* energy = game->getEnergyButton();
    // The chance is drawn last, only when the button can be pressed and an enemy is in play. It is
    // drawn anew at each decision, so a press comes after about 20 of them on average.
    if (energy && energy->isEnabled() && shown(energy) && inPlay > 0 && chance(0.05f)) {
        tap(energy);
        return;
    }
    // Items now and then, and more readily when the arena fills up or an enemy gets close.
    const float itemChance = danger || inPlay >= 4 ? 0.03f : 0.002f;
    // `step` counts the cooldown down every frame, during strokes and waits too, so it measures
    // time and not decisions.
    if (_itemCooldown == 0 && inPlay > 0 && chance(itemChance)) {
        std::vector<eng::ImageMenuItem*> items;
        for (eng::ImageMenuItem* item :
             {game->getSlowButton(), game->getFireButton(), game->getIceButton(), game->getStormButton()}) {
            if (item && item->isEnabled() && shown(item)) items.push_back(item);
        }
        if (!items.empty()) {
            // `uniformInt` includes both bounds, hence the size less one.
            tap(items[static_cast<std::size_t>(uniformInt(0, static_cast<int>(items.size()) - 1))]);
            _itemCooldown = uniformInt(240, 600);
            return;
        }
    }
    if (!target) {
        // Nothing to aim at: look again in a few frames.
        _waitFrames = uniformInt(2, 8);
        return;
    }
    std::string symbol = target->getName();
    // Now and then the hand draws the wrong shape, as hands do.
    if (chance(0.03f)) {
        const std::vector<std::string> names = symbolNamesInPlay();
        symbol = names[static_cast<std::size_t>(uniformInt(0, static_cast<int>(names.size()) - 1))];
    }
    // Leaves the pause after the plan to the caller, which sets it next; `tap` sets its own.
    planStroke(game, symbol);
    // A tiring player reacts later and later once past this run's attention span.
    _pauseAfterPlan = uniformInt(3, 12) + std::max(0, shownScore(game) - _attention);
}

// Scales the symbol's path, adds the sway and the tremble, then turns the result about the path's
// origin and moves that origin to `centre`. Width and height are scaled apart, so the shape is
// also a little stretched or squashed. An unknown symbol gives an empty stroke.
std::vector<eng::Vec2> DemoPlayer::drawStroke(const std::string& symbol, eng::Vec2 centre, float size) {
    const content::SymbolPath* path = content::findSymbolPath(symbol);
    if (!path) return {};
    const float turn = uniform(-8.0f, 8.0f) * std::numbers::pi_v<float> / 180.0f;
    const float sx = size * uniform(0.88f, 1.12f);
    const float sy = size * uniform(0.88f, 1.12f);
    // A slow sway along the stroke and a fine tremble on every sample.
    const float swayX = size * uniform(0.01f, 0.03f), swayY = size * uniform(0.01f, 0.03f);
    // The number of sways over the whole stroke, since `u` below runs through one full turn from
    // the first point to the last.
    const float waveX = uniform(1.0f, 3.0f), waveY = uniform(1.0f, 3.0f);
    const float phaseX = uniform(0.0f, 6.283f), phaseY = uniform(0.0f, 6.283f);
    const float tremble = size * 0.005f;
    const float c = std::cos(turn), s = std::sin(turn);
    std::vector<eng::Vec2> out;
    out.reserve(path->points.size());
    // The divisor for `u`, so a path needs at least two points.
    const float last = static_cast<float>(path->points.size() - 1);
    for (std::size_t i = 0; i < path->points.size(); ++i) {
        const float u = static_cast<float>(i) / last * 6.283f;
        const float x = static_cast<float>(path->points[i].x) * sx + swayX * std::sin(waveX * u + phaseX) +
                        uniform(-tremble, tremble);
        const float y = static_cast<float>(path->points[i].y) * sy + swayY * std::sin(waveY * u + phaseY) +
                        uniform(-tremble, tremble);
        // A rotation by `turn`: at 8 degrees the point (100, 0) lands at about (99, 14) from the
        // centre.
        out.emplace_back(centre.x + c * x - s * y, centre.y + s * x + c * y);
    }
    return out;
}

void DemoPlayer::planStroke(GameScene* game, const std::string& symbol) {
    // `drawStroke` returns nothing for an unknown symbol, and the button test below reads the
    // first point.
    if (!content::findSymbolPath(symbol)) return;
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    const eng::Vec2 origin = eng::Director::getInstance()->getVisibleOrigin();
    // A button under the first touch would take the stroke for itself (the pause button would
    // stop the run).
    std::vector<eng::Rect> buttons;
    for (eng::Node* node : std::initializer_list<eng::Node*>{
             game->getSlowButton(), game->getFireButton(), game->getIceButton(), game->getStormButton(),
             game->getEnergyButton(), game->getPauseButton()}) {
        if (node && shown(node)) buttons.push_back(worldBox(node));
    }
    const float size = visible.width * uniform(0.3f, 0.42f);
    std::vector<eng::Vec2> points;
    // Up to eight random places are tried. If each of them starts on a button, the last one is
    // used anyway.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const eng::Vec2 centre(origin.x + visible.width * uniform(0.3f, 0.6f),
                               origin.y + visible.height * uniform(0.35f, 0.65f));
        points = drawStroke(symbol, centre, size);
        const bool clear = std::none_of(buttons.begin(), buttons.end(), [&](const eng::Rect& box) {
            return box.containsPoint(points.front());
        });
        if (clear) break;
    }
    _plan = traceStroke(points);
    _planPosition = 0;
    _planFrame = 0;
    ++_counts.strokes;
}

// Turns a line into timed input: a down at frame 0, two moves in each frame, and an up one frame
// after the last move.
std::vector<DemoPlayer::Input> DemoPlayer::traceStroke(const std::vector<eng::Vec2>& points) {
    if (points.empty()) return {};
    // Uneven speed: a sway of pace along the stroke over a gentle start and finish.
    const std::vector<float> s = arcLengths(points);
    const float seconds = s.back() / uniform(kStrokeSpeedMin, kStrokeSpeedMax);
    // A line of 850 units at 1700 units per second takes 0.5 s, or 30 frames and 60 moves. Very
    // short lines still get four frames.
    const int frames = std::max(4, static_cast<int>(std::lround(seconds / kFrameSeconds)));
    const float surge = uniform(0.2f, 0.6f), surges = static_cast<float>(uniformInt(1, 3));
    const float phase = uniform(0.0f, 6.283f);
    // Maps time from 0 to 1 onto a length along the line. Subtracting sin(phase) makes the sway
    // zero at the start, and a whole number of surges makes it practically zero at the end, so the
    // stroke covers the full line. With `surge` at most 0.6 the pace never falls below 0.4 of its
    // unswayed value, so the finger does not run backwards.
    const auto progress = [&](float time) {
        const float eased = time * time * (3.0f - 2.0f * time);
        const float blended = 0.6f * time + 0.4f * eased;
        const float w = 6.283f * surges;
        const float swayed = blended + surge * (std::sin(w * blended + phase) - std::sin(phase)) / w;
        return std::clamp(swayed, 0.0f, 1.0f) * s.back();
    };
    std::vector<Input> inputs;
    inputs.push_back({0, Input::Kind::Down, points.front()});
    for (int f = 1; f <= frames; ++f) {
        for (int m = 1; m <= kMovesPerFrame; ++m) {
            // With 30 frames the first move is at 0.5 / 30 and the last at exactly 1.
            const float time = (static_cast<float>(f - 1) + static_cast<float>(m) / kMovesPerFrame) /
                               static_cast<float>(frames);
            inputs.push_back({f, Input::Kind::Move, pointAt(points, s, progress(time))});
        }
    }
    inputs.push_back({frames + 1, Input::Kind::Up, points.back()});
    return inputs;
}

void DemoPlayer::tap(eng::Node* target) {
    if (!target) return;
    const eng::Rect box = worldBox(target);
    // Lands within the middle 40 percent of the box in each direction, so the touch stays clear of
    // the edges.
    const eng::Vec2 at(box.getMidX() + box.size.width * uniform(-0.2f, 0.2f),
                       box.getMidY() + box.size.height * uniform(-0.2f, 0.2f));
    const int hold = uniformInt(3, 8);
    // Replaces the current plan. Down and up share one point, so the touch does not drag.
    _plan = {{0, Input::Kind::Down, at}, {hold, Input::Kind::Up, at}};
    _planPosition = 0;
    _planFrame = 0;
    _pauseAfterPlan = uniformInt(10, 30);
    ++_counts.taps;
}

void DemoPlayer::feedPlan() {
    // Sends everything due by now, which is how the two moves of one frame go out together.
    while (_planPosition < _plan.size() && _plan[_planPosition].frame <= _planFrame) {
        const Input& input = _plan[_planPosition++];
        send(input.kind, input.world);
    }
    ++_planFrame;
    if (_planPosition >= _plan.size()) {
        _plan.clear();
        _planPosition = 0;
        // Only now does the pause chosen with the plan take effect; `step` starts counting it on
        // the next update.
        _waitFrames = _pauseAfterPlan;
    }
}

void DemoPlayer::send(Input::Kind kind, eng::Vec2 world) {
    eng::Application* application = eng::Application::getInstance();
    eng::View* view = eng::Director::getInstance()->getView();
    // Leaves before the finger state changes, so that state records only events handed to the
    // application.
    if (!application || !view) return;
    const eng::Vec2 window = view->worldToWindow(world);
    eng::InputEvent event;
    event.pointer = kFinger;
    event.x = window.x;
    event.y = window.y;
    switch (kind) {
    case Input::Kind::Down:
        event.kind = eng::InputEvent::Kind::PointerDown;
        break;
    case Input::Kind::Move:
        event.kind = eng::InputEvent::Kind::PointerMove;
        break;
    case Input::Kind::Up:
        event.kind = eng::InputEvent::Kind::PointerUp;
        break;
    }
    // Noted before the event goes out, so that `noticeScreen` can lift the finger at its last
    // place if the touch leads to another screen.
    _fingerDown = kind != Input::Kind::Up;
    _fingerAt = world;
    application->handleInput(event);
}

} // namespace com::zelbo::glyphfury
