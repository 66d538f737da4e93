// Prices from "data.plist": what can be sold, and one DATA: line per fault.
#include "state/prices.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/files/property_list.h"
#include "tests/support/captured_log.h"

namespace {
using com::zelbo::glyphfury::priceOf;
using com::zelbo::glyphfury::reportPriceProblems;

// A data file whose first "items" entry holds `firstPrice` (the XML of its value,
// or nothing) and whose other entries are sound.
eng::ValueMap dataWith(const std::string& firstPrice) {
    // firstPrice is pasted in as raw XML, so a case can supply another type, another key or
    // nothing at all. With the three fixed entries "items" has four, and "heros" gets four sound
    // ones, so any problem reported comes from the first item.
    std::string text = "<plist><dict><key>items</key><array><dict>" + firstPrice + "</dict>";
    for (int price : {40, 30, 55})
        text += "<dict><key>price</key><integer>" + std::to_string(price) + "</integer></dict>";
    text += "</array><key>heros</key><array>";
    for (int price : {120, 200, 280, 380})
        text += "<dict><key>price</key><integer>" + std::to_string(price) + "</integer></dict>";
    text += "</array></dict></plist>";
    return eng::parsePropertyList(text.data(), text.size()).root.asValueMap();
}

class PricesTest : public testing::Test {
protected:
    int dataLines() const {
        // rfind with position 0 can match only at the start of the line, which makes it a prefix
        // test; "DATA: " further along does not count.
        return static_cast<int>(std::count_if(
            lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("DATA: ", 0) == 0; }));
    }
    testing_support::CapturedLog log;
    // A reference into log, so log must be declared first. Clearing lines empties the captured log
    // itself.
    std::vector<std::string>& lines = log.lines;
};

// Regression: a negative price paid the player to buy, and a missing one gave the item away.
TEST_F(PricesTest, OnlyAWholePriceFromOneToTheMostCoinsSells) {
    struct Case {
        const char* name;
        std::string price;
        std::optional<int> sold;
    };
    // The accepted range is 1 to 999999999, with both sides of each end tried or bracketed: 0 and
    // 1000000000 are refused. The text "25" and the real 25.5 are refused too, not converted or
    // rounded.
    const Case cases[] = {
        {"a price", "<key>price</key><integer>25</integer>", 25},
        {"the most coins", "<key>price</key><integer>999999999</integer>", 999'999'999},
        {"no price", "<key>name</key><string>slow</string>", std::nullopt},
        {"negative", "<key>price</key><integer>-50</integer>", std::nullopt},
        {"free", "<key>price</key><integer>0</integer>", std::nullopt},
        {"beyond the most coins", "<key>price</key><integer>1000000000</integer>", std::nullopt},
        {"text", "<key>price</key><string>25</string>", std::nullopt},
        {"a fraction", "<key>price</key><real>25.5</real>", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lines.clear();
        const eng::ValueMap data = dataWith(c.price);
        // Without this, XML that failed to parse would give an empty map, and the cases expecting
        // no price would pass for the wrong reason.
        ASSERT_FALSE(data.empty());
        EXPECT_EQ(priceOf(data, "items", 0), c.sold);
        EXPECT_EQ(priceOf(data, "items", 1), 40) << "the other entries still sell";
        reportPriceProblems(data);
        // A sound price must add no line and a faulty one exactly one, which also shows that the
        // other seven entries are not reported.
        EXPECT_EQ(dataLines(), c.sold ? 0 : 1);
    }
}

TEST_F(PricesTest, AnEmptyOrDamagedFileSellsNothingWithOneLine) {
    // Naming the type std::string turns each literal into a string, which provides the data() and
    // size() the parser takes.
    for (const std::string text : {"", "<plist><dict><key>items</key><array>", "not a property list"}) {
        SCOPED_TRACE(text);
        lines.clear();
        const eng::ValueMap data = eng::parsePropertyList(text.data(), text.size()).root.asValueMap();
        // Covers the four places of both lists; a lookup in data without the list must give
        // nullopt, not fail.
        for (int index = 0; index < 4; ++index) {
            EXPECT_EQ(priceOf(data, "items", index), std::nullopt);
            EXPECT_EQ(priceOf(data, "heros", index), std::nullopt);
        }
        reportPriceProblems(data);
        // One line stands for the whole file, not one for each of the eight prices that cannot be
        // read.
        EXPECT_EQ(dataLines(), 1);
    }
}

TEST_F(PricesTest, AShortOrMissingListLeavesOnlyItsOwnEntriesUnsold) {
    const std::string text = "<plist><dict><key>items</key><array><dict><key>price</key><integer>25</integer>"
                             "</dict></array></dict></plist>";
    const eng::ValueMap data = eng::parsePropertyList(text.data(), text.size()).root.asValueMap();
    EXPECT_EQ(priceOf(data, "items", 0), 25);
    // Index 3 lies past the end of a list with one entry, so the lookup has to check the length
    // before it reads.
    EXPECT_EQ(priceOf(data, "items", 3), std::nullopt);
    EXPECT_EQ(priceOf(data, "heros", 0), std::nullopt);
    reportPriceProblems(data);
    // The present list is reported entry by entry, for indexes 1 to 3, while the absent "heros"
    // counts once as a whole: 3 + 1 = 4.
    EXPECT_EQ(dataLines(), 4) << "three missing items and one missing list";
}

} // namespace
