#pragma once
// The screen shapes and the layout screens that the content's screen tests draw: each
// layout on the menus' background, sized to the visible area as its screen does it.

#include <string>

#include "engine/base/geometry.h"
#include "engine/layout/layout_loader.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace screen_layouts {

struct ScreenShape {
    const char* folder;
    float width, height; // window pixels
    float designWidth;
};

inline const ScreenShape shapes[] = {{"iphonehd", 640, 960, 640},
                                     {"iphonehd", 640, 1136, 640},
                                     {"iphonehd", 640, 1386, 640},
                                     {"ipadhd", 1536, 2048, 1536}};

inline std::string shapeName(const ScreenShape& s) {
    return std::to_string(static_cast<int>(s.width)) + "x" + std::to_string(static_cast<int>(s.height));
}

inline eng::Size designSize(const ScreenShape& s) {
    return {s.designWidth, s.height * s.designWidth / s.width};
}

struct LayoutCase {
    const char* file;
    bool addedUnchanged; // the screen adds the root without resizing it
};

inline const LayoutCase layouts[] = {{"MenuScene.csb", false}, {"GameOverScene.csb", false},
                                     {"ShopScene.csb", false}, {"ItemLayer.csb", true},
                                     {"HeroLayer.csb", true},  {"EnergyLayer.csb", false},
                                     {"PracticeScene.csb", false}, {"SettingsScene.csb", false}};

inline std::string screenName(const LayoutCase& layout) {
    const std::string file = layout.file;
    return file.substr(0, file.find('.'));
}

// A scene with the menus' background, as every screen builds it; null if it is missing.
inline eng::Scene* sceneWithBackground(const eng::Rect& visible) {
    eng::Sprite* background = eng::Sprite::create("bg_game_01.png");
    if (!background) return nullptr;
    eng::Scene* scene = eng::Scene::create();
    background->setPosition(visible.size.width / 2, visible.size.height / 2);
    scene->addChild(background);
    return scene;
}

// The layout's root, laid out and added to `scene`; null if it cannot be read.
inline eng::Node* addLayout(eng::Scene* scene, const LayoutCase& layout, const eng::Rect& visible) {
    eng::Node* root = eng::LayoutLoader::load(layout.file);
    if (!root) return nullptr;
    if (!layout.addedUnchanged) {
        root->setContentSize(visible.size);
        eng::LayoutLoader::doLayout(root);
    }
    scene->addChild(root);
    return root;
}

} // namespace screen_layouts
