#pragma once
// The panel over a paused run: the run dimmed behind it, and resume, restart and home.
// It takes every touch while it is up, so nothing behind it is drawn on or pressed.

#include <functional>

#include "engine/scene/layer.h"

namespace eng {
class Button;
}

namespace com::zelbo::glyphfury {

class PauseLayer : public eng::Layer {
public:
    struct Choices {
        std::function<void()> resume;
        std::function<void()> restart;
        std::function<void()> home;
    };
    static PauseLayer* create(Choices choices);
    bool init() override;

    eng::Button* getResumeButton() const { return resumeButton; }
    eng::Button* getRestartButton() const { return restartButton; }
    eng::Button* getHomeButton() const { return homeButton; }

private:
    PauseLayer() = default;

    Choices choices;
    eng::Button* resumeButton = nullptr;
    eng::Button* restartButton = nullptr;
    eng::Button* homeButton = nullptr;
};

} // namespace com::zelbo::glyphfury
