/*
 * Plays keyframed tracks on a tree of nodes. Tracks are matched to nodes by name when the action
 * starts; after that, a jump or elapsed time moves a shared frame position, and one common pass
 * samples the tracks there and sets the node properties. The position is fractional, so time steps
 * need not match the frame rate. Without a target a jump only stores the position, which is shown
 * once the action starts.
 */
#include "engine/layout/timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace eng {
namespace {

// Summed frame deltas must land on whole frames.
constexpr double kFrameEpsilon = 1e-6;

// A child is tested before its own descendants, and a whole branch before the next sibling, so the
// first match wins when names repeat. `root` itself is not tested; resolveNodes() does that.
Node* findDepthFirst(Node* root, const std::string& name) {
    for (Node* child : root->getChildren()) {
        if (child->getName() == name) return child;
        if (Node* found = findDepthFirst(child, name)) return found;
    }
    return nullptr;
}

// Clamping comes first because casting an out-of-range float is undefined. Adding 0.5 rounds:
// 127.5 becomes 128, while 255.5 still truncates to 255.
std::uint8_t toOpacity(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

} // namespace

Timeline* Timeline::create(int frames, float fps) {
    auto* timeline = new Timeline();
    timeline->_frames = std::max(frames, 0);
    // advance() divides by the rate, so zero, negative and non-finite values become 60.
    timeline->_fps = fps > 0.0f && std::isfinite(fps) ? fps : 60.0f;
    timeline->autorelease();
    return timeline;
}

void Timeline::addTrack(Track track) {
    if (track.keys.empty()) return;
    // The sort is stable so that, of several keys on one frame, the one given last takes effect
    // from that frame on.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const Key& a, const Key& b) { return a.frame < b.frame; });
    _tracks.push_back(std::move(track));
    // apply() stops at the shorter of _tracks and _nodes, so a running timeline must look its
    // nodes up again.
    if (getTarget()) resolveNodes();
}

int Timeline::getCurrentFrame() const {
    return static_cast<int>(std::floor(_frame + kFrameEpsilon));
}

void Timeline::gotoFrameAndPlay(int frame, bool loop) {
    _frame = std::clamp(frame, 0, _frames);
    _loop = loop;
    _playing = true;
    apply();
}

void Timeline::gotoFrameAndPause(int frame) {
    _frame = std::clamp(frame, 0, _frames);
    _playing = false;
    apply();
}

void Timeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    resolveNodes();
    apply();
}

void Timeline::stop() {
    // Releases the nodes held since the start; with the list empty, apply() does nothing.
    _nodes.clear();
    _isRoot.clear();
    Action::stop();
}

void Timeline::resolveNodes() {
    Node* root = getTarget();
    _nodes.assign(_tracks.size(), nullptr);
    _isRoot.assign(_tracks.size(), false);
    for (std::size_t i = 0; i < _tracks.size(); ++i) {
        const std::string& name = _tracks[i].node;
        if (name.empty() || name == root->getName()) {
            _isRoot[i] = true;
            continue;
        }
        _nodes[i] = findDepthFirst(root, name);
        if (!_nodes[i])
            log("LAYOUT: the timeline animates \"%s\", which the layout does not have", name.c_str());
    }
}

// Returns the seconds left over after the end, or 0 while still running. At 60 fps and 30 frames,
// a step of 0.05 s from frame 29 reaches 32 and returns 2 / 60 s.
double Timeline::advance(double dt) {
    if (isDone() || !_playing) return 0.0;
    _frame += dt * static_cast<double>(_fps);
    if (_frame + kFrameEpsilon < _frames) {
        apply();
        return 0.0;
    }
    if (_loop && _frames > 0) {
        // Of 30 frames, 31.5 wraps to 1.5. The epsilon makes 29.9999999 wrap to the start as well;
        // the next line removes the tiny negative this can leave.
        _frame = std::fmod(_frame + kFrameEpsilon, static_cast<double>(_frames)) - kFrameEpsilon;
        _frame = std::max(_frame, 0.0);
        apply();
        return 0.0;
    }
    if (_loop) return 0.0; // nothing to play: a zero-length loop just holds its frame
    const double leftover = (_frame - _frames) / static_cast<double>(_fps);
    _frame = _frames;
    apply();
    markDone();
    return std::max(leftover, 0.0);
}

void Timeline::apply() {
    Node* root = getTarget();
    if (!root) return;
    for (std::size_t i = 0; i < _tracks.size() && i < _nodes.size(); ++i) {
        Node* node = _isRoot[i] ? root : _nodes[i].get();
        if (node) applyTrack(_tracks[i], node, _frame);
    }
}

void Timeline::applyTrack(const Track& track, Node* node, double frame) {
    const std::vector<Key>& keys = track.keys;
    // `next` is the first key after the frame, so the key before it is the last one already
    // reached. Outside the keys the nearest one is held.
    auto next = std::upper_bound(keys.begin(), keys.end(), frame + kFrameEpsilon,
                                 [](double f, const Key& k) { return f < k.frame; });
    float x, y;
    if (next == keys.begin()) {
        x = keys.front().x;
        y = keys.front().y;
    } else if (next == keys.end() || track.property == Property::Visible) {
        x = std::prev(next)->x;
        y = std::prev(next)->y;
    } else {
        const Key& a = *std::prev(next);
        const Key& b = *next;
        // With keys 0 at frame 10 and 100 at frame 20, frame 15 gives t = 0.5 and the value 50.
        // The divisor is never zero, because upper_bound() puts `b` on a later frame than `a`.
        const auto t = static_cast<float>(
            std::clamp((frame - a.frame) / (static_cast<double>(b.frame) - a.frame), 0.0, 1.0));
        x = a.x + (b.x - a.x) * t;
        y = a.y + (b.y - a.y) * t;
    }
    switch (track.property) {
    case Property::Position:
        node->setPosition(x, y);
        break;
    case Property::Scale:
        node->setScale(x, y);
        break;
    case Property::Rotation:
        node->setRotation(x);
        break;
    case Property::Opacity:
        node->setOpacity(toOpacity(x));
        break;
    case Property::Visible:
        node->setVisible(x != 0.0f);
        break;
    }
}

// The resolved nodes are not copied; the copy looks up its own when it starts.
Timeline* Timeline::clone() const {
    auto* copy = new Timeline();
    copy->_tracks = _tracks;
    copy->_frames = _frames;
    copy->_fps = _fps;
    copy->_frame = _frame;
    copy->_playing = _playing;
    copy->_loop = _loop;
    copy->autorelease();
    return copy;
}

} // namespace eng
