#pragma once
// Changes the target's opacity over a time: to a value, or all the way in or out.

#include <cstdint>

#include "engine/actions/action.h"

namespace eng {

class FadeTo : public IntervalAction {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    std::uint8_t getEndOpacity() const { return _end; }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;
    // Null: the way back depends on the opacity the target started with.
    FadeTo* reverse() const override { return nullptr; }

protected:
    FadeTo(float duration, std::uint8_t opacity);

private:
    std::uint8_t _end;
    std::uint8_t _start = 0;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

} // namespace eng
