// Animate: frames in turn with the animation's delay, its loops, and the frame the
// sprite ends on (the last one, or the one it had before when the animation says so).

#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/actions.h"
#include "engine/render/animation.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"
#include "tests/engine/core_fixture.h"

namespace {

using namespace eng;
using core_test::SceneTest;

class AnimateTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Image image;
        image.width = 5;
        image.height = 1;
        image.rgba.assign(5 * 4, 255);
        Texture* texture = Texture::create(image);
        ASSERT_NE(texture, nullptr);
        for (int i = 0; i < 5; ++i)
            frames.emplace_back(SpriteFrame::create(texture, Rect(static_cast<float>(i), 0, 1, 1)));
        sprite = Sprite::createWithSpriteFrame(frames[4].get()); // the "original" frame
        scene->addChild(sprite);
    }

    Animation* animation(unsigned loops = 1, bool restore = false) {
        Animation* a = Animation::create({frames[0].get(), frames[1].get(), frames[2].get(), frames[3].get()},
                                         0.1f, loops);
        a->setRestoreOriginalFrame(restore);
        return a;
    }

    // Index of the frame the sprite shows, or -1.
    int shown() const {
        for (std::size_t i = 0; i < frames.size(); ++i) {
            if (sprite->getSpriteFrame() == frames[i].get()) return static_cast<int>(i);
        }
        return -1;
    }

    // The frame shown after each of `count` frames of dt.
    std::vector<int> run(int count, float dt) {
        std::vector<int> seen;
        for (int i = 0; i < count; ++i) {
            engine.step(1, dt);
            seen.push_back(shown());
        }
        return seen;
    }

    std::vector<RefPtr<SpriteFrame>> frames;
    Sprite* sprite = nullptr;
};

TEST_F(AnimateTest, ShowsEachFrameForItsDelayAndEndsOnTheLast) {
    // The slashed enemy: four frames at 0.1 s, once; frame 4 from 0.3 s and after the end.
    Animate* animate = Animate::create(animation());
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);
    sprite->runAction(animate);
    EXPECT_EQ(run(10, 0.05f), (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 3, 3, 3}));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, ChangesFrameInTheFrameThatReachesItAt60Hz) {
    sprite->runAction(Animate::create(animation()));
    const std::vector<int> seen = run(24, 1.0f / 60.0f);
    // Frame k from k x 0.1 s: after 6, 12 and 18 frames of 1/60 s.
    EXPECT_EQ(seen[4], 0);
    EXPECT_EQ(seen[5], 1);
    EXPECT_EQ(seen[11], 2);
    EXPECT_EQ(seen[17], 3);
    EXPECT_EQ(seen[23], 3);
}

TEST_F(AnimateTest, RestoresTheOriginalFrameWhenTheAnimationSaysSo) {
    sprite->runAction(Animate::create(animation(1, true)));
    EXPECT_EQ(run(9, 0.05f), (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 4, 4}));
}

TEST_F(AnimateTest, StoppedEarlyKeepsTheFrameShown) {
    sprite->runAction(Animate::create(animation(1, true)));
    engine.step(3, 0.05f);
    sprite->stopAllActions();
    EXPECT_EQ(shown(), 1);
}

TEST_F(AnimateTest, LoopsPlayTheFramesThatManyTimes) {
    Animate* animate = Animate::create(animation(2));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.8f);
    sprite->runAction(animate);
    EXPECT_EQ(run(9, 0.1f), (std::vector<int>{1, 2, 3, 0, 1, 2, 3, 3, 3}));
}

TEST_F(AnimateTest, RepeatForeverCyclesWithoutDrift) {
    // The walk at 0.2 s a frame: after 10 s it has made 12.5 rounds and shows frame 2.
    Animation* walk = animation();
    walk->setDelayPerUnit(0.2f);
    sprite->runAction(RepeatForever::create(Animate::create(walk)));
    engine.step(601, 1.0f / 60.0f);
    EXPECT_EQ(shown(), 2);
}

TEST_F(AnimateTest, ReversePlaysTheFramesBackwards) {
    RefPtr<Animate> forward = Animate::create(animation());
    sprite->runAction(forward->reverse());
    EXPECT_EQ(run(4, 0.1f), (std::vector<int>{2, 1, 0, 0}));
    EXPECT_EQ(forward->getAnimation()->getFrames().at(0), frames[0].get());
}

TEST_F(AnimateTest, EmptyAnimationLeavesTheSpriteAlone) {
    EXPECT_EQ(Animate::create(nullptr), nullptr);
    sprite->runAction(Animate::create(Animation::create({}, 0.1f)));
    engine.step(2);
    EXPECT_EQ(shown(), 4);
}

} // namespace
