#pragma once
// A headless scene for one actor at a time, without the baked content: every frame
// and picture an actor asks for is a solid block of its own colour and size, made in
// memory (frames) or written to a scratch folder on the search paths (image files).

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/render/image.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/support/headless_engine.h"

namespace actors_test {

// The look given to a synthetic picture.
struct Look {
    eng::Color4B colour;
    eng::Size size;
};

class ActorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a scene with a physics world, gravity (0, -98), instead of the plain one.
    void usePhysicsScene();

    eng::Scene* scene() const { return _scene; }
    eng::Size visibleSize() const;
    void advance(float seconds) { _engine->advance(seconds); }
    void step(int frames = 1) { _engine->step(frames); }

    // The look of a frame or image file by name.
    static Look lookOf(const std::string& name);
    // Whether the sprite shows the cached frame of this name.
    static bool showsFrame(const eng::Sprite* sprite, const std::string& frameName);
    // Whether the sprite shows the picture of this image file.
    static bool showsFile(const eng::Sprite* sprite, const std::string& file);
    // The sprite-sheet frame of this name is taken out of the cache.
    static void removeFrame(const std::string& name);

    // The pixel of a capture under a world point.
    eng::Color4B pixelAt(const eng::Image& image, eng::Vec2 world) const;
    eng::Image capture() { return _engine->capture(); }

private:
    void startScene(bool withPhysics);

    std::unique_ptr<testing_support::HeadlessEngine> _engine;
    eng::Scene* _scene = nullptr; // held by the director
};

// Whether two colours agree within a small tolerance per channel.
bool near(eng::Color4B a, eng::Color4B b, int tolerance = 8);

} // namespace actors_test
