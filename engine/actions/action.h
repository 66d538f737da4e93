#pragma once
// Timed actions. An action runs on one target node; each frame it is advanced by the
// frame delta and reports the time it did not use once it has finished, so that
// sequences and repeats hand leftover time on and stay exact to the frame.

#include <cstdint>

#include "engine/base/ref.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    // Called when the action finishes or is removed; the target is forgotten. It must
    // not touch the target: it also runs while the target is being destroyed.
    virtual void stop();
    // Advances by dt seconds; returns the part of dt left over after finishing (0 while running).
    virtual double advance(double dt) = 0;
    void step(float dt) { advance(static_cast<double>(dt)); }
    bool isDone() const { return _done; }

    virtual Action* clone() const = 0;

    Node* getTarget() const { return _target; }
    // The node the action was first started on (kept after stop()).
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

    // Bookkeeping of the action manager.
    std::uint64_t addedInFrame = 0;

protected:
    Action() = default;
    void markDone() { _done = true; }

private:
    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = kInvalidTag;
    bool _done = false;
};

// An action with a known length in seconds (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    FiniteTimeAction* clone() const override = 0;
    // The action that undoes this one, or null when there is none.
    virtual FiniteTimeAction* reverse() const = 0;

protected:
    void setDuration(float duration) { _duration = duration; }

private:
    float _duration = 0.0f;
};

// Runs over its duration; update(t) receives the progress t from 0 to 1.
class IntervalAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    virtual void update(float t) = 0;
    double getElapsed() const { return _elapsed; }

protected:
    bool initWithDuration(float duration);

private:
    double _elapsed = 0.0;
};

// Happens at once, on the first advance after it starts.
class InstantAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    virtual void execute() = 0;
};

} // namespace eng
