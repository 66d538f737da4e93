// Its own program: the first getInstance of a process is what reads "data.plist".
#include <gtest/gtest.h>

#include "state/global.h"
#include "tests/support/fresh_state.h"
#include "tests/support/headless_engine.h"

namespace {
using com::zelbo::glyphfury::Global;

// Each price is different, so a lookup by array and index proves that the order of the entries
// survived parsing.
const char* kData = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>items</key><array>
    <dict><key>price</key><integer>20</integer></dict><dict><key>price</key><integer>30</integer></dict>
    <dict><key>price</key><integer>40</integer></dict><dict><key>price</key><integer>50</integer></dict>
  </array>
  <key>heros</key><array>
    <dict><key>price</key><integer>500</integer></dict><dict><key>price</key><integer>600</integer></dict>
    <dict><key>price</key><integer>700</integer></dict><dict><key>price</key><integer>800</integer></dict>
  </array>
</dict></plist>
)";

TEST(GlobalFirstUse, LoadsTheStoreThenReadsDataOnce) {
    testing_support::HeadlessEngine engine({640, 1136});
    testing_support::FreshState state("global_first_use");
    // The data and the stored coin must be in place before the first getInstance, which reads
    // both; 321 can't be mistaken for the default of 100.
    state.addResource("data.plist", kData);
    eng::SettingsStore::getInstance()->setIntegerForKey("coin", 321);

    Global* global = Global::getInstance();
    EXPECT_EQ(global->coin, 321);
    // No hero has been bought in this store, which leaves the three free ones.
    EXPECT_EQ(global->heroes, (std::vector<int>{1, 5, 7}));
    ASSERT_EQ(global->data.count("heros"), 1u);
    const eng::ValueVector& heroes = global->data.at("heros").asValueVector();
    ASSERT_EQ(heroes.size(), 4u);
    EXPECT_EQ(heroes[3].asValueMap().at("price").asInt(), 800);
    EXPECT_EQ(global->data.at("items").asValueVector()[0].asValueMap().at("price").asInt(), 20);

    // Later calls neither reload the data nor re-read the store.
    global->data.erase("items");
    // The store still holds 321, so a second read would put it back, and the erased "items" would
    // return with a reload.
    global->coin = 1;
    EXPECT_EQ(Global::getInstance(), global);
    EXPECT_EQ(global->data.count("items"), 0u);
    EXPECT_EQ(global->coin, 1);
}

} // namespace
