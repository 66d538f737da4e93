#pragma once
// Calls a function once. The function may do anything to the target, its actions
// or the scene, including stopping the sequence it is part of.

#include <functional>

#include "engine/actions/action.h"

namespace eng {

class Call : public InstantAction {
public:
    static Call* create(std::function<void()> callback);
    // The callback receives the target node.
    static Call* create(std::function<void(Node*)> callback);

    void execute() override;
    Call* clone() const override;
    // Played backwards, a call still happens once.
    Call* reverse() const override;

private:
    explicit Call(std::function<void(Node*)> callback) : _callback(std::move(callback)) {}
    std::function<void(Node*)> _callback;
};

} // namespace eng
