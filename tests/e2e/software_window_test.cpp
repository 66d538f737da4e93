// A window with no accelerated renderer (SDL told to use its software one, under a
// virtual X server) draws with the engine's own software device: the tablet menu, whose
// turned title crashed SDL's software renderer, runs through its arrival and its last
// frame is saved whole.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/image.h"
#include "tests/e2e/program_run.h"
#include "tests/support/headless_engine.h"

namespace {

TEST(SoftwareWindow, TheTabletMenuDrawsInAWindowWithoutAnAcceleratedRenderer) {
    const std::string data = testing_support::HeadlessEngine::scratchFolder("software_window");
    const std::string shot = data + "menu.png";
    setenv("SDL_RENDER_DRIVER", "software", 1);
    const e2e::ProgramRun run =
        e2e::runProgram("xvfb-run",
                        {"-a", "-s", "-screen 0 1600x2100x24", GAME_PROGRAM, "--fixed-step", "--size",
                         "1536x2048", "--frames", "320", "--seed", "3", "--data-dir", data, "--resources",
                         GAME_RESOURCES, "--screenshot", shot},
                        data + "output.txt");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(
        e2e::linesStartingWith(e2e::readFile(data + "glyphfury.log"), "SDL: no accelerated renderer").size(),
        1u);
    const eng::Image image = eng::loadImageFile(shot);
    ASSERT_FALSE(image.empty());
    // Drawn to the last row: the window's picture is not cut short or left black.
    int black = 0;
    for (int x = 0; x < image.width; x += 4)
        black += image.pixel(x, image.height - 1) == eng::Color4B{0, 0, 0, 255};
    EXPECT_LT(black, image.width / 16);
}

} // namespace
