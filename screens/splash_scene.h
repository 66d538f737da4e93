#pragma once
// The first screen: one full-screen picture while the sprite sheets are loaded
// into the frame cache, then a slide to the main menu. It takes no input.

#include "engine/scene/layer.h"

namespace eng {
class Scene;
}

namespace com::zelbo::glyphfury {

class SplashScene : public eng::Layer {
public:
    static eng::Scene* createScene();
    static SplashScene* create();
    bool init() override;
    void goToMenuScene();

    // In load order; every later scene finds its frames by name in the cache.
    static constexpr const char* kSheets[] = {"key.plist",    "enemy.plist", "player.plist",
                                              "images.plist", "items.plist", "enemy_slashed.plist"};
    static constexpr float kLoadDelay = 2.5f;
    static constexpr float kMenuDelay = 1.0f;
    static constexpr float kTransitionSeconds = 0.5f;

private:
    void loadSheets();
};

} // namespace com::zelbo::glyphfury
