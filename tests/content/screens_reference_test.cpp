// Each layout screen at the three screen shapes, drawn by the headless software device
// and again by SDL's OpenGL renderer (Mesa, under a virtual X server; registered to run
// under xvfb-run), compared pixel by pixel. A picture drawn garbled, cut or misplaced on
// one of them shows as a patch of pixels far apart; sampling and rounding differ between
// the two only along edges. The tablet menu's turned title was garbled by SDL's own
// software renderer before it crashed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/director/director.h"
#include "engine/files/files.h"
#include "engine/render/image.h"
#include "engine/render/software_render_device.h"
#include "engine/render/sprite_frame_cache.h"
#include "tests/content/screen_layouts.h"
#include "tests/support/headless_engine.h"
#include "tests/support/image_difference.h"

namespace {
using namespace screen_layouts;

enum class Drawing { Software, Accelerated };

// Every layout screen of one shape, two frames into its timeline.
std::vector<eng::Image> drawScreens(const ScreenShape& shape, Drawing drawing) {
    eng::Director* director = eng::Director::getInstance();
    testing_support::HeadlessEngine engine(
        eng::Size(shape.width, shape.height), designSize(shape), eng::ResolutionPolicy::FixedWidth,
        drawing == Drawing::Accelerated ? testing_support::Drawing::Window
                                        : testing_support::Drawing::Headless);
    if (!engine.view()) {
        ADD_FAILURE() << "no window";
        return {};
    }
    if (drawing == Drawing::Accelerated &&
        dynamic_cast<eng::SoftwareRenderDevice*>(&engine.view()->getBackend().device())) {
        ADD_FAILURE() << "no accelerated renderer under this display";
        return {};
    }
    eng::Files::getInstance()->setResourceRoot(TEST_RESOURCES);
    eng::Files::getInstance()->setSearchPaths({shape.folder});
    for (const char* sheet : {"key.plist", "images.plist"})
        EXPECT_TRUE(eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet)) << sheet;
    const eng::Rect visible{director->getVisibleOrigin(), director->getVisibleSize()};
    std::vector<eng::Image> images;
    for (const LayoutCase& layout : layouts) {
        eng::Scene* scene = sceneWithBackground(visible);
        if (!scene || !addLayout(scene, layout, visible)) {
            ADD_FAILURE() << layout.file;
            return {};
        }
        if (director->getRunningScene()) {
            director->replaceScene(scene);
        } else {
            director->runWithScene(scene);
        }
        engine.step(2);
        images.push_back(engine.capture());
    }
    eng::Files::getInstance()->setSearchPaths({});
    return images;
}

class ScreensReference : public ::testing::TestWithParam<ScreenShape> {};

TEST_P(ScreensReference, SoftwareScreensMatchTheAcceleratedRenderer) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    setenv("SDL_RENDER_DRIVER", "opengl", 1);
    const ScreenShape& shape = GetParam();
    const std::vector<eng::Image> software = drawScreens(shape, Drawing::Software);
    const std::vector<eng::Image> reference = drawScreens(shape, Drawing::Accelerated);
    ASSERT_EQ(software.size(), std::size(layouts));
    ASSERT_EQ(reference.size(), std::size(layouts));
    std::filesystem::create_directories(CONTENT_REVIEW "/reference");
    for (std::size_t i = 0; i < software.size(); ++i) {
        const std::string name = screenName(layouts[i]) + "_" + shapeName(shape);
        SCOPED_TRACE(name);
        ASSERT_EQ(software[i].width, reference[i].width);
        ASSERT_EQ(software[i].height, reference[i].height);
        const testing_support::ImageDifference d = testing_support::compareImages(software[i], reference[i]);
        std::printf("%s: %.3f%% of pixels far apart\n", name.c_str(), d.farApart * 100);
        // Edges sampled differently stay well under this; a garbled picture covers far more.
        EXPECT_LT(d.farApart, 0.01) << "see " CONTENT_REVIEW "/reference/" << name << "_*.png";
        if (d.farApart >= 0.01) {
            eng::saveImagePng(software[i], CONTENT_REVIEW "/reference/" + name + "_software.png");
            eng::saveImagePng(reference[i], CONTENT_REVIEW "/reference/" + name + "_opengl.png");
            eng::saveImagePng(d.map, CONTENT_REVIEW "/reference/" + name + "_apart.png");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreensReference, ::testing::ValuesIn(shapes), [](const auto& param) {
    return std::string(param.param.folder) + "_" + shapeName(param.param);
});

} // namespace
