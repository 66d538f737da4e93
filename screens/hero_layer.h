#pragma once
// Hero selection: buy the four heroes that cost coins and choose the hero of the next run.

#include <vector>

#include "engine/scene/layer.h"

namespace eng {
class CheckBox;
class Scene;
} // namespace eng

class HeroLayer : public eng::Layer {
public:
    static eng::Scene* createScene();
    static HeroLayer* create();
    bool init() override;
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

    virtual std::vector<eng::CheckBox*> getListCheck() const { return listCheck; }
    void setListCheck(const std::vector<eng::CheckBox*>& list) { listCheck = list; }

    eng::Node* getRootNode() const { return rootNode; }

private:
    void buy(int slot);
    void select(eng::CheckBox* box);

    eng::Node* rootNode = nullptr;
    std::vector<eng::CheckBox*> listCheck; // nodes of the layout
};
