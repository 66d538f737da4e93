#pragma once
// The end of a run: score and best score, saved at once; replay, home and share;
// the ad and leaderboard calls half a second after the screen is built.

#include <string>

#include "engine/scene/layer.h"

namespace eng {
class Scene;
}

namespace com::zelbo::glyphfury {

class GameOverScene : public eng::Layer {
public:
    static eng::Scene* createScene();
    static GameOverScene* create();
    bool init() override;

    void playGame();
    void goToMenu();
    void shareGame();
    void capture();
    void afterCaptured(bool succeeded, const std::string& path);

    eng::Node* getRootNode() const { return rootNode; }

private:
    void afterShown();

    eng::Node* rootNode = nullptr;
};

} // namespace com::zelbo::glyphfury
