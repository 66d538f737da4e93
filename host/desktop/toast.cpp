/*
 * Shows a short message near the bottom of the running scene and lets it remove itself; with no
 * running scene, nothing is shown.
 */
#include "host/desktop/toast.h"

#include <climits>

#include "engine/actions/actions.h"
#include "engine/director/director.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"

namespace host {

void showToast(const std::string& text, float seconds) {
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = director->getRunningScene();
    if (!scene) return;
    const eng::Size visible = director->getVisibleSize();
    const eng::Vec2 origin = director->getVisibleOrigin();
    const float fontSize = visible.width / 30.0f;
    eng::Label* label = eng::Label::createWithSystemFont(
        text, "sans", fontSize, eng::Size(visible.width * 0.9f, 0.0f), eng::TextHAlignment::Center);
    if (!label) return;
    label->setName("host.toast");
    label->setTextColor(eng::Color4B{255, 255, 210, 255});
    label->setPosition(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.08f);
    // The highest order there is, which puts the message above an overlay at INT_MAX - 1.
    scene->addChild(label, INT_MAX);
    // Runs in order: with `seconds` at 2 the label holds for 2, fades for 0.4, then leaves the
    // scene.
    label->runAction(eng::Sequence::create(
        {eng::Delay::create(seconds), eng::FadeOut::create(0.4f), eng::RemoveSelf::create()}));
}

} // namespace host
