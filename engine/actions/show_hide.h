/*
 * Declares two instant actions that are each other's reverse and hold no state, so a clone is
 * simply a new one.
 */
#pragma once
// Makes the target visible or invisible at once.

#include "engine/actions/action.h"

namespace eng {

class Show : public InstantAction {
public:
    static Show* create();
    void execute() override;
    Show* clone() const override { return create(); }
    // Returns the base type and has no body here because Hide is declared further down.
    FiniteTimeAction* reverse() const override;

private:
    Show() = default;
};

class Hide : public InstantAction {
public:
    static Hide* create();
    void execute() override;
    Hide* clone() const override { return create(); }
    FiniteTimeAction* reverse() const override { return Show::create(); }

private:
    Hide() = default;
};

} // namespace eng
