#pragma once
// Shared pieces of the drawing tests: a headless engine whose resource root is a
// scratch folder, pictures made on the spot, captured log lines and pixel counts.

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/files/files.h"
#include "engine/render/image.h"
#include "engine/scene/scene.h"
#include "tests/support/headless_engine.h"

namespace drawing_test {

inline eng::Image solidImage(int width, int height, eng::Color4B color) {
    eng::Image image;
    image.width = width;
    image.height = height;
    for (int i = 0; i < width * height; ++i)
        image.rgba.insert(image.rgba.end(), {color.r, color.g, color.b, color.a});
    return image;
}

inline bool near(eng::Color4B a, eng::Color4B b, int tolerance = 8) {
    auto close = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

// Pixels of the box (x, y from the top-left, inclusive start, exclusive end) that pass.
inline int countPixels(const eng::Image& image, int x0, int y0, int x1, int y1,
                       const std::function<bool(eng::Color4B)>& test) {
    int count = 0;
    for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x)
            count += test(image.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

constexpr eng::Color4B kBlack{0, 0, 0, 255};
constexpr eng::Color4B kWhite{255, 255, 255, 255};
constexpr eng::Color4B kRed{255, 0, 0, 255};
constexpr eng::Color4B kGreen{0, 255, 0, 255};
constexpr eng::Color4B kBlue{0, 0, 255, 255};

// A 640 x 1136 headless window showing a 640 x 1136 design space (one unit per
// pixel, so world (x, y) is pixel (x, 1136 - y)), a running scene, and a resource
// root of its own.
class DrawingTest : public ::testing::Test {
protected:
    explicit DrawingTest(eng::Size frame = {640, 1136}) : _engine(frame) {}

    void SetUp() override {
        _folder = testing_support::HeadlessEngine::scratchFolder(
            ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + std::string("_") +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        eng::Files::getInstance()->setResourceRoot(_folder);
        eng::Files::getInstance()->setSearchPaths({});
        eng::Log::setQuiet(true);
        eng::Log::setSink([this](const std::string& line) { _log.push_back(line); });
        _scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(_scene);
    }

    void TearDown() override {
        eng::Log::setSink(nullptr);
        eng::Log::setQuiet(false);
        eng::Files::getInstance()->setResourceRoot("");
    }

    // Writes a PNG under the resource root and returns its file name.
    std::string writePng(const std::string& name, const eng::Image& image) const {
        EXPECT_TRUE(eng::saveImagePng(image, _folder + name)) << name;
        return name;
    }

    // Pixel row of a world y.
    static int row(float worldY) { return 1136 - static_cast<int>(worldY); }

    testing_support::HeadlessEngine _engine;
    std::string _folder;
    std::vector<std::string> _log;
    eng::Scene* _scene = nullptr; // run by the director
};

} // namespace drawing_test
