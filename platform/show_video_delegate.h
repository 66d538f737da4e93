#pragma once

namespace com::zelbo::glyphfury {

// Told when the host reports a watched rewarded video (the main menu pays it).
class ShowVideoDelegate {
public:
    virtual ~ShowVideoDelegate() = default;
    virtual void ReceiveOnSuccess() = 0;
};

} // namespace com::zelbo::glyphfury
