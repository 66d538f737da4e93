#pragma once
// The keyframed animation of a layout, run as an action on the layout's root. Each
// track drives one property of the root or of a descendant found by name (depth
// first) when the action starts. Values between keys are interpolated linearly;
// visibility holds the last key. A new timeline waits at frame 0 until played.

#include <string>
#include <vector>

#include "engine/actions/action.h"
#include "engine/base/ref_ptr.h"
#include "engine/scene/node.h"

namespace eng {

class Timeline : public Action {
public:
    enum class Property { Position, Scale, Rotation, Opacity, Visible };

    struct Key {
        int frame = 0;
        float x = 0.0f; // position x, scale x, rotation, opacity, or 1 / 0 for visible
        float y = 0.0f; // position y, scale y
    };

    struct Track {
        std::string node; // "" is the root
        Property property = Property::Position;
        std::vector<Key> keys; // ordered by frame
    };

    // `frames` long, played at `fps` frames per second.
    static Timeline* create(int frames, float fps = 60.0f);
    // Keys are put in frame order; a track without keys is ignored.
    void addTrack(Track track);
    const std::vector<Track>& getTracks() const { return _tracks; }

    int getDuration() const { return _frames; }
    float getFps() const { return _fps; }

    // Shows `frame` now and plays on from it; with `loop` it starts again at 0 after the end.
    void gotoFrameAndPlay(int frame, bool loop);
    void gotoFrameAndPause(int frame);
    void pause() { _playing = false; }
    void resume() { _playing = true; }
    bool isPlaying() const { return _playing; }
    bool isLooping() const { return _loop; }
    int getCurrentFrame() const;

    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;
    Timeline* clone() const override;

    Timeline() = default;

private:
    void resolveNodes();
    void apply();
    static void applyTrack(const Track& track, Node* node, double frame);

    std::vector<Track> _tracks;
    std::vector<RefPtr<Node>> _nodes; // per track; the root is not retained (it owns this action)
    std::vector<bool> _isRoot;
    int _frames = 0;
    float _fps = 60.0f;
    double _frame = 0.0; // fractional frame shown now
    bool _playing = false;
    bool _loop = false;
};

} // namespace eng
