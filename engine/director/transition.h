#pragma once
// A scene that shows the change from the running scene to the next one over a
// given time, then hands over to the next scene. The next scene enters (and its
// timers run) from the start; input is held back until the change is complete.

#include "engine/base/ref_ptr.h"
#include "engine/scene/scene.h"

namespace eng {

class TransitionScene : public Scene {
public:
    enum class Kind { Fade, SlideInFromTop };
    // Fade through black; or the next scene slides down from above over the old one.
    static TransitionScene* createFade(float duration, Scene* next);
    static TransitionScene* createSlideInFromTop(float duration, Scene* next);

    Kind getKind() const { return _kind; }
    float getDuration() const { return _duration; }
    Scene* getInScene() const { return _in.get(); }
    Scene* getOutScene() const { return _out.get(); }
    // Within a hair: summed float frame deltas must reach whole durations, as for actions.
    bool isFinished() const { return _elapsed + 1e-7 >= static_cast<double>(_duration); }

    // Director's bookkeeping.
    void begin(Scene* outgoing);
    void advance(float dt);
    // Detaches and returns the incoming scene once finished.
    Scene* takeInScene();

    void stepPhysics(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, std::uint8_t parentOpacity) override;

private:
    TransitionScene() = default;
    Kind _kind = Kind::Fade;
    float _duration = 0.0f;
    double _elapsed = 0.0;
    RefPtr<Scene> _in;
    RefPtr<Scene> _out;
};

} // namespace eng
