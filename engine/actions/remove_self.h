#pragma once
// Takes the target out of its parent, with or without clean-up (stopping its actions,
// schedules and listeners). The removal happens once the running action's step for
// this frame is over, so a call that follows in the same sequence still runs then.

#include "engine/actions/action.h"

namespace eng {

class RemoveSelf : public InstantAction {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool isCleanup() const { return _cleanup; }

    void execute() override;
    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override { return nullptr; }

private:
    explicit RemoveSelf(bool cleanup) : _cleanup(cleanup) {}
    bool _cleanup;
};

} // namespace eng
