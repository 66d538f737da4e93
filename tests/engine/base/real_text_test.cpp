// Reals to and from text: the standard library's way (native builds) and the C
// library's way (the browser build) must read and write the same.
#include "engine/base/real_text.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using eng::detail::parseRealTextWithStrtod;
using eng::detail::realToTextWithPrintf;

// The two readers have to agree on refusals too. By itself strtod would skip the space in " 1" and
// take "+1" and "0x10", so the C library's way needs checks of its own to match. Anything left
// over behind the number, as in "1 " or "1,5", is refused as well.
TEST(RealText, BothWaysAcceptAndRefuseTheSameTexts) {
    const struct Case {
        const char* text;
        bool accepted;
        double value;
    } cases[] = {
        {"1.5", true, 1.5},       {"-0.25", true, -0.25}, {"3", true, 3},     {"1e10", true, 1e10},
        {"2.5E-3", true, 2.5e-3}, {".5", true, 0.5},      {"", false, 0},     {"+1", false, 0},
        {" 1", false, 0},         {"1 ", false, 0},       {"0x10", false, 0}, {"1,5", false, 0},
        {"abc", false, 0},        {"1e400", false, 0},    {"-", false, 0},
    };
    for (const Case& c : cases) {
        // No accepted case has the value -99, so a reader that returns true without storing a
        // number fails the comparisons below.
        double standard = -99, portable = -99;
        EXPECT_EQ(eng::parseRealText(c.text, standard), c.accepted) << '"' << c.text << '"';
        EXPECT_EQ(parseRealTextWithStrtod(c.text, portable), c.accepted) << '"' << c.text << '"';
        if (!c.accepted) continue;
        EXPECT_EQ(standard, c.value) << c.text;
        EXPECT_EQ(portable, c.value) << c.text;
    }
}

TEST(RealText, PrintedRealsReadBackExactlyEitherWay) {
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             0.1,
                             1.0 / 3.0,
                             -2.5e-7,
                             1e300,
                             6.02214076e23,
                             123456789.125,
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min()};
    for (const double value : values) {
        // Both printers' texts go back through the same reader, so a digit lost by either shows up
        // as a different double.
        for (const std::string& text : {eng::realToText(value), realToTextWithPrintf(value)}) {
            double back = std::nan("");
            ASSERT_TRUE(eng::parseRealText(text, back)) << text;
            EXPECT_EQ(back, value) << text;
            // -0.0 == 0.0 holds, so the comparison above cannot see a lost minus sign; the sign
            // bit can.
            EXPECT_EQ(std::signbit(back), std::signbit(value)) << text;
        }
    }
    // The short form is wanted: 17 digits would read back exactly too, but print 0.1 as
    // 0.10000000000000001.
    EXPECT_EQ(realToTextWithPrintf(0.1), "0.1");
    EXPECT_EQ(realToTextWithPrintf(2.0), "2");
}

} // namespace
