/*
 * Runs the practice screen, from loading the layout to judging each stroke and drawing the result.
 * One finger's touches collect points into `path`, and when it lifts, judge() has the reader name
 * the stroke and compares that name with `picked`. The reading is kept in `lastReading`, from
 * which the verdict and the ghost card are drawn, while the tallies come from `counts`. The texts
 * are copied in before init() runs, because init() already fills labels with them. Tries and hits
 * live in the layer, so they end with it.
 */
#include "screens/practice_scene.h"

#include <algorithm>
#include <cmath>

#include "content/symbol_paths.h"
#include "engine/director/director.h"
#include "engine/director/transition.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/touch.h"
#include "engine/layout/layout_loader.h"
#include "engine/scene/draw_node.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/symbols.h"
#include "platform/app_manager.h"
#include "screens/menu_scene.h"
#include "screens/screen_helpers.h"
#include "state/language_manager.h"
#include "state/lib.h"

namespace com::zelbo::glyphfury {
namespace {
// The stroke in the ghost card: red, as the game's trail is unless the player picks another.
const eng::Color4F kStrokeColour{1, 0, 0, 1};
// Shorter than this is a tap, not a try.
constexpr float kShortestStroke = 12;

// Partly transparent, so the wide template stays faint beneath the stroke.
const eng::Color4F kGhostColour{0.24f, 0.6f, 1, 0.45f};
const eng::Color4F kStartColour{0.21f, 0.82f, 0.35f, 1};
const eng::Color4B kHitColour{46, 160, 60, 255};
const eng::Color4B kMissColour{220, 60, 60, 255};

// The texts create() copies, besides the symbols' names. text() looks only among the copies, so a
// key used on this screen but left out here would show as the bare key.
const char* const kTextKeys[] = {"practice",       "practice_pick",    "practice_target",  "practice_seen",
                                 "practice_empty", "practice_hint",    "practice_hit",     "practice_miss",
                                 "practice_read",  "practice_instead", "practice_unknown", "practice_tally"};

// Fills in the first occurrence of the field only, and returns a text without the field unchanged.
// Texts with several fields go through it once for each field.
std::string replaced(std::string text, const std::string& field, const std::string& value) {
    const std::string::size_type at = text.find(field);
    if (at != std::string::npos) text.replace(at, field.size(), value);
    return text;
}

// False for an empty path as well, so a caller that gets true may use front() and back().
bool finite(const DollarRecognizer::Path2D& path) {
    return !path.empty() && std::all_of(path.begin(), path.end(), [](const DollarRecognizer::Point2D& p) {
        return std::isfinite(p.x) && std::isfinite(p.y);
    });
}
} // namespace

const std::vector<std::string>& PracticeScene::symbols() {
    // Built on the first call and shared from then on. The everyday symbols come first, then the
    // custom ones, and the screen opens with the first of the row picked.
    static const std::vector<std::string> row = [] {
        std::vector<std::string> names = symbolNames(SymbolUse::Everyday);
        for (std::string& name : symbolNames(SymbolUse::Custom))
            names.push_back(std::move(name));
        return names;
    }();
    return row;
}

eng::Scene* PracticeScene::createScene() {
    return createScene(*LanguageManager::getInstance());
}

eng::Scene* PracticeScene::createScene(const LanguageManager& texts) {
    eng::Scene* scene = eng::Scene::create();
    // If the layer cannot be made, the caller still gets a scene, only without the layer.
    if (PracticeScene* layer = PracticeScene::create(texts)) scene->addChild(layer);
    return scene;
}

PracticeScene* PracticeScene::create(const LanguageManager& languageTexts) {
    auto* layer = new PracticeScene();
    // Must come before init(), which reads these texts for its labels and, through pick(), for the
    // tally. Copying them also means the layer keeps no reference to the language manager.
    for (const char* key : kTextKeys)
        layer->texts[key] = languageTexts.getStringForKey(key);
    for (const std::string& symbol : symbols())
        layer->texts["symbol_" + symbol] = languageTexts.getStringForKey("symbol_" + symbol);
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool PracticeScene::init() {
    if (!Layer::init()) return false;
    setKeyboardEnabled(true);
    addScreenBackground(this);

    rootNode = eng::LayoutLoader::load("PracticeScene.csb");
    if (rootNode) {
        // The size has to be set before doLayout(), which arranges the children within it.
        rootNode->setContentSize(eng::Director::getInstance()->getVisibleSize());
        eng::LayoutLoader::doLayout(rootNode);
        addChild(rootNode);
    }
    setText(rootNode, "textTitle", text("practice"));
    setText(rootNode, "textPick", text("practice_pick"));
    resultPanel = findChild<eng::Node>(rootNode, "panelResult");
    setText(resultPanel, "textVerdict", text("practice_hint"));
    setText(resultPanel, "textResult", "");
    eng::Node* target = findChild<eng::Node>(rootNode, "cardTarget");
    setText(target, "caption", text("practice_target"));
    eng::Node* seen = findChild<eng::Node>(rootNode, "cardSeen");
    setText(seen, "caption", text("practice_seen"));
    setText(seen, "textEmpty", text("practice_empty"));
    ghostNode = findChild<eng::Node>(seen, "ghost");

    for (const std::string& symbol : symbols()) {
        eng::Node* slot = findChild<eng::Node>(rootNode, "slot" + symbol);
        // The symbol is captured by value, so each button keeps its own name after the loop has
        // ended.
        attachClick(findChild<eng::Button>(slot, "btn"), [this, symbol] { pick(symbol); });
    }
    attachClick(findChild<eng::Button>(rootNode, "btnBack"), [this] { goBack(); });

    trailLayer = eng::Node::create();
    addChild(trailLayer, 2);
    auto* listener = eng::TouchListener::create();
    listener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) {
        return onTouchBegan(touch, event);
    };
    listener->onTouchMoved = [this](eng::Touch* touch, eng::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](eng::Touch* touch, eng::Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](eng::Touch* touch, eng::Event* event) {
        onTouchCancelled(touch, event);
    };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                               this);

    // Comes after the layout, texts and result panel are in place, since pick() sets the ring, the
    // target picture and the counts on them.
    pick(symbols().front());
    AppManager::hideAd();
    return true;
}

std::string PracticeScene::text(const std::string& key) const {
    const auto found = texts.find(key);
    // A missing text shows its key, which makes the gap visible on the screen instead of leaving a
    // blank.
    return found == texts.end() ? key : found->second;
}

std::string PracticeScene::symbolName(const std::string& symbol) const {
    return text("symbol_" + symbol);
}

int PracticeScene::getTries(const std::string& symbol) const {
    // Looks up without inserting, so a symbol not yet tried reads as 0 and gets no entry.
    const auto found = counts.find(symbol);
    return found == counts.end() ? 0 : found->second.tries;
}

int PracticeScene::getHits(const std::string& symbol) const {
    const auto found = counts.find(symbol);
    return found == counts.end() ? 0 : found->second.hits;
}

// Changes the target only: the counts, the last verdict and the ghost card stay as they were. A
// stroke is judged against whatever is picked when it ends.
void PracticeScene::pick(const std::string& symbol) {
    picked = symbol;
    for (const std::string& other : symbols()) {
        eng::Node* slot = findChild<eng::Node>(rootNode, "slot" + other);
        if (eng::Node* ring = findChild<eng::Node>(slot, "ring")) ring->setVisible(other == symbol);
    }
    const content::SymbolPath* shape = content::findSymbolPath(symbol);
    auto* spell = findChild<eng::Sprite>(findChild<eng::Node>(rootNode, "cardTarget"), "spell");
    if (spell && shape) spell->setTexture("spell-" + shape->frame);
    showCounts();
}

void PracticeScene::goBack() {
    eng::Director::getInstance()->replaceScene(
        eng::TransitionScene::createFade(0.5f, MenuScene::createScene()));
}

void PracticeScene::onKeyReleased(eng::KeyCode key, eng::Event*) {
    if (key != eng::KeyCode::Back) return;
    Lib::shared()->playEffect("sounds/button.wav");
    goBack();
}

// --- The stroke ------------------------------------------------------------------------------

bool PracticeScene::onTouchBegan(eng::Touch* touch, eng::Event*) {
    // One stroke at a time: a second finger does not join the first one's path.
    if (strokeTouch != -1) return false;
    strokeTouch = touch->getId();
    const eng::Vec2 location = touch->getLocation();
    // Replaces the previous stroke's points, which stay in `path` after a normal end, with this
    // one's first point.
    path.assign(1, {location.x, location.y});
    trail.begin(trailLayer, 0, location);
    return true;
}

void PracticeScene::onTouchMoved(eng::Touch* touch, eng::Event*) {
    if (touch->getId() != strokeTouch) return;
    const eng::Vec2 location = touch->getLocation();
    path.emplace_back(location.x, location.y);
    trail.extend(location);
}

void PracticeScene::onTouchEnded(eng::Touch* touch, eng::Event*) {
    if (touch->getId() != strokeTouch) return;
    const eng::Vec2 location = touch->getLocation();
    // The lifting point is added even if it repeats the last move, which adds nothing to the
    // length. A plain tap therefore has two points and length 0.
    path.emplace_back(location.x, location.y);
    // Judged before the touch is released, so `path` is still this stroke's.
    judge();
    trailLayer->removeAllChildren();
    trail.reset();
    strokeTouch = -1;
}

void PracticeScene::onTouchCancelled(eng::Touch* touch, eng::Event*) {
    if (touch->getId() != strokeTouch) return;
    trailLayer->removeAllChildren();
    trail.reset();
    // A cancelled stroke is dropped without judging, so it costs no try.
    path.clear();
    strokeTouch = -1;
}

void PracticeScene::judge() {
    // Sums the path as drawn, not the distance between its ends, so a closed shape is not taken
    // for a tap. Points (0,0), (3,4), (3,10) give 5 + 6 = 11, which is below 12: nothing is
    // counted and the previous result stays up.
    float length = 0;
    for (std::size_t i = 1; i < path.size(); ++i)
        length += std::hypot(static_cast<float>(path[i].x - path[i - 1].x),
                             static_cast<float>(path[i].y - path[i - 1].y));
    if (length < kShortestStroke) return;

    lastReading = reader.read(path);
    const bool hit = lastReading.name == picked;
    // The try belongs to the picked symbol, whatever was read, and an unrecognised stroke counts
    // too. The first try creates the entry with zeros.
    Count& count = counts[picked];
    count.tries += 1;
    if (hit) {
        count.hits += 1;
        Lib::shared()->playEffect("sounds/slashed.wav");
    }
    // The reading and the counts must both be updated by now, as these three calls show them from
    // the members.
    showReading(hit);
    drawGhost();
    showCounts();
}

// --- What the screen shows ---------------------------------------------------------------------

void PracticeScene::showReading(bool hit) {
    auto* verdict = findChild<eng::Text>(resultPanel, "textVerdict");
    if (verdict) {
        verdict->setString(text(hit ? "practice_hit" : "practice_miss"));
        verdict->setTextColor(hit ? kHitColour : kMissColour);
    }
    // A score of 0.847 becomes "85", and a negative score is shown as 0.
    const std::string percent =
        std::to_string(std::max(0, static_cast<int>(std::lround(lastReading.score * 100))));
    std::string result;
    // An empty ghost means no active template bears the name read, so there is neither a symbol
    // nor a score to report.
    if (lastReading.ghost.empty()) {
        result = text("practice_unknown");
    } else {
        result = replaced(text(hit ? "practice_read" : "practice_instead"), "{symbol}",
                          symbolName(lastReading.name));
        result = replaced(result, "{score}", percent);
    }
    setText(resultPanel, "textResult", result);
}

// Both paths fitted together into the ghost box: the template wide and faint, the stroke over
// it in the trail's colour, each with its start marked.
void PracticeScene::drawGhost() {
    if (!ghostNode) return;
    // Cleared before the check below, so a stroke that cannot be drawn does not leave the last
    // one's picture behind.
    ghostNode->removeAllChildren();
    const bool drawn = finite(lastReading.stroke);
    if (auto* empty = findChild<eng::Node>(findChild<eng::Node>(rootNode, "cardSeen"), "textEmpty"))
        empty->setVisible(!drawn);
    if (!drawn) return;

    // The bounds start inside out, so the first point sets all four. Both paths share them, which
    // keeps their position relative to each other; an empty ghost adds nothing.
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const auto* points : {&lastReading.stroke, &lastReading.ghost}) {
        for (const DollarRecognizer::Point2D& p : *points) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    const eng::Size box = ghostNode->getContentSize();
    const double margin = 14.0 * static_cast<double>(box.width) / 210;
    // At least 1, so that points all in one place do not divide by zero.
    const double span = std::max({maxX - minX, maxY - minY, 1.0});
    // One scale for both axes keeps the shape undistorted. In a 210 by 210 box the margin is 14,
    // so a span of 250 gives (210 - 28) / 250 = 0.728.
    const double scale = (std::min<double>(box.width, box.height) - 2 * margin) / span;
    const double midX = (minX + maxX) / 2, midY = (minY + maxY) / 2;
    // Puts the middle of the bounds at the box's centre. With the numbers above, a point 125 right
    // of the middle lands at 105 + 91 = 196, just 14 from the right edge.
    auto place = [&](const DollarRecognizer::Point2D& p) {
        return eng::Vec2(static_cast<float>(static_cast<double>(box.width) / 2 + (p.x - midX) * scale),
                         static_cast<float>(static_cast<double>(box.height) / 2 + (p.y - midY) * scale));
    };

    eng::DrawNode* lines = eng::DrawNode::create();
    // Line widths and dots are given for a box 210 wide and grow with it, as the margin does.
    const float unit = box.width / 210;
    auto trace = [&](const DollarRecognizer::Path2D& points, float radius, const eng::Color4F& colour) {
        for (std::size_t i = 1; i < points.size(); ++i)
            lines->drawSegment(place(points[i - 1]), place(points[i]), radius, colour);
    };
    // The stroke the recogniser saw runs from the player's end to the start, so the last
    // points mark where each begins.
    if (!lastReading.ghost.empty()) {
        trace(lastReading.ghost, 11 * unit, kGhostColour);
        lines->drawDot(place(lastReading.ghost.back()), 11 * unit, kStartColour);
    }
    trace(lastReading.stroke, 3.5f * unit, kStrokeColour);
    // Smaller than the template's start dot, so that one still shows around it where the two
    // starts meet. The check above has ruled out an empty stroke.
    lines->drawDot(place(lastReading.stroke.back()), 7 * unit, kStrokeColour);
    ghostNode->addChild(lines);
}

// Refreshes every slot as hits/tries, such as "3/5", and the tally line for the picked symbol.
// Both pick() and judge() rely on it.
void PracticeScene::showCounts() {
    for (const std::string& symbol : symbols()) {
        eng::Node* slot = findChild<eng::Node>(rootNode, "slot" + symbol);
        setText(slot, "count", std::to_string(getHits(symbol)) + "/" + std::to_string(getTries(symbol)));
    }
    std::string tally = replaced(text("practice_tally"), "{symbol}", symbolName(picked));
    tally = replaced(tally, "{hits}", std::to_string(getHits(picked)));
    tally = replaced(tally, "{tries}", std::to_string(getTries(picked)));
    setText(resultPanel, "textTally", tally);
}

} // namespace com::zelbo::glyphfury
