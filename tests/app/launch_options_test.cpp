// The device screens the program accepts for --size.
#include "app/launch_options.h"

#include <gtest/gtest.h>

namespace {
using com::zelbo::glyphfury::parseDeviceScreen;

struct SizeCase {
    const char* text;
    int width, height; // 0: refused
};

// Rows come in pairs around each limit: 8192 passes and 8193 fails on either side, 300x75 is
// exactly 4:1 and passes while 301x75 is just past it. A moved bound therefore breaks at least one
// row.
TEST(DeviceScreen, AcceptsTheShapesOfDevicesAndNothingElse) {
    const SizeCase cases[] = {
        {"640x1136", 640, 1136},
        {"1536x2048", 1536, 2048},
        {"8192x8192", 8192, 8192},
        {"2048x8192", 2048, 8192}, // 1:4, the longest a device is
        {"300x75", 300, 75},
        // Mended: accepted, and 60 frames took 94 s.
        {"16384x1", 0, 0},
        {"8193x8192", 0, 0},
        {"8192x8193", 0, 0},
        {"2047x8192", 0, 0}, // beyond 1:4
        {"301x75", 0, 0},
        {"0x100", 0, 0},
        {"-640x1136", 0, 0},
        {"640x-1136", 0, 0},
        {"99999999999x1", 0, 0},
        {"640x1136x2", 0, 0},
        {"640 x 1136", 0, 0},
        {"640X1136", 0, 0},
        {"640x", 0, 0},
        {"x1136", 0, 0},
        {"", 0, 0},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto screen = parseDeviceScreen(c.text);
        // ASSERT stops the whole test at the first wrong verdict, so the rows after it are not
        // tried.
        ASSERT_EQ(screen.has_value(), c.width != 0);
        // A row refused as expected has no size to compare.
        if (!screen) continue;
        EXPECT_EQ(screen->width, c.width);
        EXPECT_EQ(screen->height, c.height);
    }
}

} // namespace
