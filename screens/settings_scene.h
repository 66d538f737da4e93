#pragma once
// The settings screen, from the main menu: the trail's width and colour, the hand the HUD
// keeps clear of, clear enemies, the game speed, the language, the sound switch and the two
// volumes. Each change is stored at once and in effect from the next thing it touches; a
// new language rebuilds the screen in it. Back (the button or the back key) returns to the
// menu.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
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
    void attachChoice(const std::string& setting, std::function<void()> action);
    // Every control and caption shows what is stored.
    void showChoices();
    void backToMenu();
    // A tap anywhere on a row works its control: the pills and boxes alone are smaller than a
    // fingertip.
    void addRowTap(const std::string& setting, std::function<void()> action);
    int rowAt(eng::Vec2 point) const; // the index in rowTaps, or -1
    void listenForRowTaps();

    struct RowTap {
        eng::Node* row;
        std::function<void()> action;
    };
    std::vector<RowTap> rowTaps;
    int pressedRow = -1;

    eng::Node* rootNode = nullptr;
    eng::DrawNode* trailPreview = nullptr; // a short stroke in the chosen trail, in its row
};

} // namespace com::zelbo::glyphfury
