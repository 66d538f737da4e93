#pragma once
// The settings screen, from the main menu: the trail's width and colour, the hand the HUD
// keeps clear of, clear enemies, the game speed, the language, the sound switch and the two
// volumes. Each change is stored at once and in effect from the next thing it touches; a
// new language rebuilds the screen in it. Back (the button or the back key) returns to the
// menu.

#include "engine/scene/layer.h"

namespace eng {
class DrawNode;
class Scene;
} // namespace eng

namespace com::zelbo::glyphfury {

class SettingsScene : public eng::Layer {
public:
    static eng::Scene* createScene();
    static SettingsScene* create();
    bool init() override;
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

    eng::Node* getRootNode() const { return rootNode; }

private:
    void attachControls();
    // Every control and caption shows what is stored.
    void showChoices();
    void backToMenu();

    eng::Node* rootNode = nullptr;
    eng::DrawNode* trailPreview = nullptr; // a short stroke in the chosen trail, in its row
};

} // namespace com::zelbo::glyphfury
