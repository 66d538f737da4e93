/*
 * Checks how the size of the screen is turned into a design resolution and a list of resource
 * folders. Each test starts a headless engine with a chosen frame, hands a table to the AppHelper
 * singleton and reads the outcome back from the view and from the file search paths. The ratio
 * tables choose the nearest entry, and a tie goes to the one walked first; the walk follows the
 * canonical order of the constants, not the order of insertion. The size table accepts exact
 * matches only. The engine has to exist before a table is applied, because the frame comes from
 * its view.
 */
#include "app/app_helper.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/launch_tables.h"
#include "engine/files/files.h"
#include "tests/support/headless_engine.h"

namespace {
using namespace com::zelbo;
using com::zelbo::glyphfury::launchDesignSizes;
using com::zelbo::glyphfury::launchDirectories;
using Paths = std::vector<std::string>;

// The lists are compared element by element, so the order of the folders counts as well as their
// names.
const Paths kPhone = {"iphone6plus", "iphone6", "iphone5", "iphonehd", "iphone"};
const Paths kPhone3by2 = {"iphonehd", "iphone"};
const Paths kTablet = {"ipadhd", "ipad"};

// The search paths belong to a singleton that outlives each test, so they are cleared on both
// sides to keep one test's folders out of the next.
class AppHelperTest : public testing::Test {
protected:
    void SetUp() override { eng::Files::getInstance()->setSearchPaths({}); }
    void TearDown() override { eng::Files::getInstance()->setSearchPaths({}); }

    static const Paths& searchPaths() { return eng::Files::getInstance()->getSearchPaths(); }
};

// One frame size with the design size and folders that the real launch tables must produce for it.
struct LaunchCase {
    const char* name;
    eng::Size frame;
    eng::Size design; // fixed width: height = ceil(frame height / scale)
    const Paths& paths;
};

// The scale is frame width over design width. For 480x800 it is 480 / 640 = 0.75, and 800 / 0.75 =
// 1066.67 rounds up to 1067. A landscape frame is matched by its long side over its short one, so
// 1280x800 counts as 1.6, yet its height still follows from the real width: 800 / 2 = 400.
const LaunchCase kLaunchCases[] = {
    {"800x1280 is 16:10", {800, 1280}, {640, 1024}, kPhone},
    {"480x800 matches 15:9 through B", {480, 800}, {640, 1067}, kPhone},
    {"1080x1920 is exactly 16:9", {1080, 1920}, {640, 1138}, kPhone},
    {"768x1024 is exactly 4:3", {768, 1024}, {1536, 2048}, kTablet},
    {"640x960 is exactly 3:2", {640, 960}, {640, 960}, kPhone3by2},
    {"1440x2960 is nearest 16:9", {1440, 2960}, {640, 1316}, kPhone},
    {"landscape 1280x800 selects as its portrait twin", {1280, 800}, {640, 400}, kPhone},
    {"landscape 1024x768 selects as its portrait twin", {1024, 768}, {1536, 1152}, kTablet},
    {"600x980 lies midway between 15:9 and 16:10", {600, 980}, {640, 1046}, kPhone},
};

TEST_F(AppHelperTest, LaunchTablesPickDesignSizeAndFolders) {
    for (const LaunchCase& c : kLaunchCases) {
        // A new engine for each case gives the view that case's frame. The search paths are not
        // cleared in between, so the comparison also shows that each table replaces the earlier
        // folders and does not add to them.
        testing_support::HeadlessEngine engine(c.frame);
        AppHelper::getInstance()->setDesignResolutionSizesWithAspectRatios(launchDesignSizes());
        AppHelper::getInstance()->setDesignResolutionDirectories(launchDirectories());
        EXPECT_EQ(engine.view()->getDesignResolutionSize(), c.design) << c.name;
        EXPECT_EQ(engine.view()->getResolutionPolicy(), eng::ResolutionPolicy::FixedWidth) << c.name;
        EXPECT_EQ(searchPaths(), c.paths) << c.name;
    }
}

TEST_F(AppHelperTest, MidwayFrameKeepsTheDirectoryEntryWalkedFirst) {
    // 600x980 is 1.6333: in single precision exactly as far from 15/9 as from 16/10.
    testing_support::HeadlessEngine engine({600, 980});
    // 15/9 is 1.6667 and 16/10 is 1.6, each 0.0333 away from the frame. The expected winner is
    // inserted last, so insertion order cannot be what decides.
    AspectRatioToDirectories table;
    table[ASPECT_RATIO_16_10] = {"second"};
    table[ASPECT_RATIO_15_9] = {"first"};
    AppHelper::getInstance()->setDesignResolutionDirectories(table);
    EXPECT_EQ(searchPaths(), Paths{"first"});
}

TEST_F(AppHelperTest, MidwayFrameKeepsTheSizeEntryExaminedFirst) {
    // Walked in canonical order, WVGA (first) before iPhone 4, whichever ratio each holds.
    testing_support::HeadlessEngine engine({600, 980});
    // Exchanging the ratios leaves the result at 480 wide, which shows that the tie is settled by
    // the order of the size keys and not by the ratios. An iPhone 4 win would give 640.
    for (bool swapped : {false, true}) {
        SizeToAspectRatios table;
        table[RESOLUTION_SIZE_IPHONE_4] = {swapped ? ASPECT_RATIO_15_9 : ASPECT_RATIO_16_10};
        table[RESOLUTION_SIZE_WP8_WVGA] = {swapped ? ASPECT_RATIO_16_10 : ASPECT_RATIO_15_9};
        AppHelper::getInstance()->setDesignResolutionSizesWithAspectRatios(table);
        EXPECT_EQ(engine.view()->getDesignResolutionSize().width, 480) << "swapped " << swapped;
    }
}

TEST_F(AppHelperTest, NearestEntryOverridesALaterExactMatch) {
    // Both entries match 16:9 exactly; each sets the size at once, but the final
    // setting is the nearest entry, and a later tie does not displace it.
    testing_support::HeadlessEngine engine({1080, 1920});
    // WVGA is walked first although it is inserted second. Its width of 480 gives a scale of 1080
    // / 480 = 2.25 and a height of 1920 / 2.25 = 853.33, rounded up to 854; the iPhone 5 entry
    // would have given a width of 640.
    SizeToAspectRatios table;
    table[RESOLUTION_SIZE_IPHONE_5] = {ASPECT_RATIO_16_9};
    table[RESOLUTION_SIZE_WP8_WVGA] = {ASPECT_RATIO_16_9};
    AppHelper::getInstance()->setDesignResolutionSizesWithAspectRatios(table);
    EXPECT_EQ(engine.view()->getDesignResolutionSize(), eng::Size(480, 854));
}

TEST_F(AppHelperTest, ExactDirectoryMatchEndsTheWalk) {
    testing_support::HeadlessEngine engine({640, 960});
    AspectRatioToDirectories table;
    // The frame's ratio is 1.5. The 15/9 entry comes first and is only near, so it must give way
    // to the exact 3/2, after which 4/3 must not be applied.
    table[ASPECT_RATIO_15_9] = {"near"};
    table[ASPECT_RATIO_3_2] = {"exact"};
    table[ASPECT_RATIO_4_3] = {"later"};
    AppHelper::getInstance()->setDesignResolutionDirectories(table);
    EXPECT_EQ(searchPaths(), Paths{"exact"});
}

TEST_F(AppHelperTest, TablesKeyOnTheConstantsNotTheirValues) {
    // Equal in value to 16/10, but a different object, so the table has to keep it as a second
    // key.
    const Fraction eightFifths(8, 5);
    AspectRatioToDirectories table;
    table[ASPECT_RATIO_16_10] = {"constant"};
    table[eightFifths] = {"value"};
    EXPECT_EQ(table.size(), 2u);
    // Canonical keys come first, in canonical order, whatever the insertion order.
    SizeToAspectRatios sizes;
    sizes[RESOLUTION_SIZE_IPHONE_6PLUS] = {};
    sizes[RESOLUTION_SIZE_WP8_WVGA] = {};
    sizes[RESOLUTION_SIZE_IPAD] = {};
    // Addresses are collected because the keys stand for particular constants, and comparing
    // values would not show which object a key refers to.
    std::vector<const eng::Size*> order;
    for (const auto& entry : sizes)
        order.push_back(&entry.first.get());
    EXPECT_EQ(order, (std::vector<const eng::Size*>{&RESOLUTION_SIZE_WP8_WVGA, &RESOLUTION_SIZE_IPAD,
                                                    &RESOLUTION_SIZE_IPHONE_6PLUS}));
}

TEST_F(AppHelperTest, EmptyTablesSetNothing) {
    testing_support::HeadlessEngine engine({800, 1280});
    // A recognisable entry is needed here: after the fixture's clearing, an untouched list and an
    // emptied one would look the same.
    eng::Files::getInstance()->setSearchPaths({"kept"});
    AppHelper::getInstance()->setDesignResolutionSizesWithAspectRatios({});
    AppHelper::getInstance()->setDesignResolutionDirectories({});
    AppHelper::getInstance()->setDesignResolutionSizes({});
    EXPECT_EQ(engine.view()->getDesignResolutionSize(), eng::Size(800, 1280));
    EXPECT_EQ(searchPaths(), Paths{"kept"});
}

TEST_F(AppHelperTest, ExactSizeMatchSetsNoBorderAndLaterEntriesOverride) {
    testing_support::HeadlessEngine engine({768, 1024});
    // The key is the design size and the list holds the frames that select it. The 768x1024 frame
    // is in both lists, so the retina size is set first and the iPhone 4 size, walked later,
    // replaces it.
    SizeToSizes table;
    table[RESOLUTION_SIZE_IPAD_RETINA] = {RESOLUTION_SIZE_IPAD};
    table[RESOLUTION_SIZE_IPHONE_4] = {RESOLUTION_SIZE_IPHONE_5, RESOLUTION_SIZE_IPAD};
    AppHelper::getInstance()->setDesignResolutionSizes(table);
    EXPECT_EQ(engine.view()->getDesignResolutionSize(), eng::Size(640, 960));
    EXPECT_EQ(engine.view()->getResolutionPolicy(), eng::ResolutionPolicy::NoBorder);
}

TEST_F(AppHelperTest, SizeTableWithoutAnExactMatchSetsNothing) {
    // One unit wider than the iPad frame is already no match, since this table knows no nearest
    // entry. The view keeps the frame as its design size, and its policy is not switched to
    // NoBorder.
    testing_support::HeadlessEngine engine({769, 1024});
    SizeToSizes table;
    table[RESOLUTION_SIZE_IPAD_RETINA] = {RESOLUTION_SIZE_IPAD};
    AppHelper::getInstance()->setDesignResolutionSizes(table);
    EXPECT_EQ(engine.view()->getDesignResolutionSize(), eng::Size(769, 1024));
    EXPECT_EQ(engine.view()->getResolutionPolicy(), eng::ResolutionPolicy::FixedWidth);
}

} // namespace
