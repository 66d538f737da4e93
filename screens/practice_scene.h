#pragma once
// The spellbook: a practice screen without enemies. The player picks one of the game's seven
// symbols and draws; after each stroke the screen names what the recogniser read, with its
// score, shows the stroke and the matched template laid over each other as the recogniser
// compared them, and counts the tries and hits of each symbol for as long as it is open.

#include <map>
#include <string>
#include <vector>

#include "engine/scene/layer.h"
#include "game/styled_trail.h"
#include "screens/practice_reading.h"

class LanguageManager;

namespace eng {
class DrawNode;
class Event;
class Node;
class Scene;
class Text;
class Touch;
} // namespace eng

namespace com::zelbo::glyphfury {

class PracticeScene : public eng::Layer {
public:
    // The symbols of the row, by the recogniser's names, in the row's order.
    static const std::vector<std::string>& symbols();

    static eng::Scene* createScene();
    // Texts from `texts` rather than the game's language.
    static eng::Scene* createScene(const LanguageManager& texts);
    static PracticeScene* create(const LanguageManager& texts);
    bool init() override;
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

    void pick(const std::string& symbol);
    void goBack();

    const std::string& getPicked() const { return picked; }
    int getTries(const std::string& symbol) const;
    int getHits(const std::string& symbol) const;
    // The reading of the last stroke; its name is "Unknown" before the first.
    const PracticeReading& getLastReading() const { return lastReading; }
    eng::Node* getRootNode() const { return rootNode; }
    eng::Node* getGhostNode() const { return ghostNode; }

private:
    struct Count {
        int tries = 0;
        int hits = 0;
    };

    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    void onTouchCancelled(eng::Touch* touch, eng::Event* event);
    void judge();
    void showReading(bool hit);
    void drawGhost();
    void showCounts();
    std::string text(const std::string& key) const;
    std::string symbolName(const std::string& symbol) const;

    std::map<std::string, std::string> texts;
    PracticeReader reader;
    PracticeReading lastReading;
    std::string picked;
    std::map<std::string, Count> counts;
    DollarRecognizer::Path2D path;
    int strokeTouch = -1; // the touch drawing the stroke, -1 between strokes
    eng::Node* rootNode = nullptr;
    eng::Node* trailLayer = nullptr;
    StyledTrail trail; // the game's trail, in the player's style
    eng::Node* ghostNode = nullptr;
    eng::Node* resultPanel = nullptr;
};

} // namespace com::zelbo::glyphfury
