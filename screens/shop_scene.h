#pragma once
// The shop's front page: coins owned, the way to the item shop and the hero
// selection, and a back button that stores the player's state.

#include "engine/scene/layer.h"

namespace eng {
class Scene;
}

namespace com::zelbo::glyphfury {

class ShopScene : public eng::Layer {
public:
    static eng::Scene* createScene();
    static ShopScene* create();
    bool init() override;
    void initAllButtons();

    eng::Node* getRootNode() const { return rootNode; }

private:
    eng::Node* rootNode = nullptr;
};

} // namespace com::zelbo::glyphfury
