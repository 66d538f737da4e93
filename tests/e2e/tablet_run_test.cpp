// Regression: the program, headless at the tablet sizes, died with SIGSEGV around frame
// 240 while the menu's turned title slid in (SDL's software renderer read past the
// picture). It must now run through the menu's arrival and save its last frame.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/image.h"
#include "tests/e2e/program_run.h"
#include "tests/support/headless_engine.h"

namespace {

TEST(TabletRun, TheMenuWithItsTurnedTitleDrawsHeadlessAtTabletSizes) {
    for (const char* size : {"1536x2048", "1200x1600"}) {
        SCOPED_TRACE(size);
        const std::string data =
            testing_support::HeadlessEngine::scratchFolder(std::string("tablet_") + size);
        const std::string shot = data + "menu.png";
        const e2e::ProgramRun run =
            e2e::runProgram(GAME_PROGRAM,
                            {"--headless", "--size", size, "--frames", "320", "--seed", "3", "--data-dir",
                             data, "--resources", GAME_RESOURCES, "--screenshot", shot},
                            data + "output.txt");
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(e2e::sanitizerReports(run.output).empty()) << run.output;
        const eng::Image image = eng::loadImageFile(shot);
        EXPECT_EQ(std::to_string(image.width) + "x" + std::to_string(image.height), size);
    }
}

} // namespace
