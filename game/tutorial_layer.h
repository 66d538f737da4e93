#pragma once
// The first run's lesson overlay: the shape to draw shown large with a hand
// tracing it, then a countdown into play. The overlay is this one layer; the game
// scene finds it by the name "tagTutorial".

#include <string>

#include "engine/scene/layer.h"

namespace com::zelbo::glyphfury {

class TutorialLayer : public eng::Layer {
public:
    static TutorialLayer* createScene();
    static TutorialLayer* create();
    bool init() override;

    void drawV();
    void drawW();
    void drawM();
    void drawCounter(const std::string& text);
    void drawThree();
    void drawTwo();
    void drawOne();
    void drawStart();
    void hideStart();
    void endTutorial();

private:
    // The symbol's picture with the hand tracing its stroke, start to end, in `seconds`.
    void drawShape(const std::string& symbol, float seconds);
};

} // namespace com::zelbo::glyphfury
