#pragma once
// Shifts the target's colour by a signed amount per channel over a time. Each channel
// is its value at the start plus delta x progress, keeping only the low 8 bits (a
// negative result gives 0): from white, +255 wraps to black at once and climbs back.

#include "engine/actions/action.h"
#include "engine/base/color.h"

namespace eng {

class TintBy : public IntervalAction {
public:
    static TintBy* create(float duration, int deltaRed, int deltaGreen, int deltaBlue);
    int getDeltaRed() const { return _deltaRed; }
    int getDeltaGreen() const { return _deltaGreen; }
    int getDeltaBlue() const { return _deltaBlue; }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override;
    TintBy* reverse() const override;

private:
    TintBy(float duration, int deltaRed, int deltaGreen, int deltaBlue);
    int _deltaRed, _deltaGreen, _deltaBlue;
    Color3B _start;
};

} // namespace eng
