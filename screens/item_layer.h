#pragma once
// The item shop: the four power-up items for coins, one at a time.

#include "engine/scene/layer.h"

namespace eng {
class Scene;
}

class ItemLayer : public eng::Layer {
public:
    static eng::Scene* createScene();
    static ItemLayer* create();
    bool init() override;
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

    eng::Node* getRootNode() const { return rootNode; }

private:
    void buy(int index);

    eng::Node* rootNode = nullptr;
};
