/*
 * Checks a variant value that can be null, a bool, a number, a string, a vector or a map, and that
 * converts between these without failing. A table runs values of the different kinds through four
 * scalar conversions, and separate tests cover saturation, exact reals and containers asked for as
 * the wrong type. The remaining tests follow ownership: deep copies, moves that leave null, and
 * assignments whose source is the target itself or lies inside it.
 */
#include "engine/base/value.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using eng::Value;
using eng::ValueMap;
using eng::ValueVector;

// One value and the answer expected from each scalar conversion; name labels the row when a check
// fails.
struct ConversionCase {
    const char* name;
    Value value;
    bool asBool;
    int asInt;
    double asDouble;
    const char* asString;
};

TEST(ValueTest, ConversionsNeverFail) {
    // Spaces around a number and a leading plus are accepted, but not text behind it: " +12 "
    // gives 12, while "12abc" gives 0 and not 12. asString hands back the text as stored, spaces
    // included.
    const ConversionCase cases[] = {
        {"null", Value(), false, 0, 0.0, ""},
        {"true", Value(true), true, 1, 1.0, "true"},
        {"false", Value(false), false, 0, 0.0, "false"},
        {"integer", Value(42), true, 42, 42.0, "42"},
        {"negative integer", Value(-7), true, -7, -7.0, "-7"},
        {"zero", Value(0), false, 0, 0.0, "0"},
        {"real", Value(2.5), true, 2, 2.5, "2.5"},
        {"negative real truncates toward zero", Value(-2.75), true, -2, -2.75, "-2.75"},
        {"numeric string", Value("12"), true, 12, 12.0, "12"},
        {"string with spaces and a sign", Value(" +12 "), true, 12, 12.0, " +12 "},
        {"real string", Value("3.75"), true, 3, 3.75, "3.75"},
        {"string true", Value("true"), true, 1, 1.0, "true"},
        {"string false", Value("false"), false, 0, 0.0, "false"},
        {"text", Value("abc"), false, 0, 0.0, "abc"},
        {"number followed by text", Value("12abc"), false, 0, 0.0, "12abc"},
        {"empty string", Value(""), false, 0, 0.0, ""},
        {"vector", Value(ValueVector{Value(1)}), false, 0, 0.0, ""},
        {"map", Value(ValueMap{{"a", Value(1)}}), false, 0, 0.0, ""},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

// Out-of-range numbers saturate instead of overflowing (undefined behaviour in a cast).
TEST(ValueTest, IntegerConversionSaturates) {
    EXPECT_EQ(Value(1e20).asInt(), INT_MAX);
    EXPECT_EQ(Value(-1e20).asInt(), INT_MIN);
    // NaN lies at neither end of the range, so it reads as 0 where infinity saturates.
    EXPECT_EQ(Value(std::numeric_limits<double>::quiet_NaN()).asInt(), 0);
    EXPECT_EQ(Value(std::numeric_limits<double>::infinity()).asInt(), INT_MAX);
    // Text obeys the same limits, whether it is written as an integer or as a real.
    EXPECT_EQ(Value("99999999999").asInt(), INT_MAX);
    EXPECT_EQ(Value("-99999999999").asInt(), INT_MIN);
    EXPECT_EQ(Value("1e300").asInt(), INT_MAX);
}

TEST(ValueTest, RealsPrintBackExactly) {
    // The text must carry enough digits: 1.0 / 3.0 cut to six would read back as another double.
    for (double d : {0.1, 1.0 / 3.0, 1e-300, 123456.789}) {
        EXPECT_EQ(Value(Value(d).asString()).asDouble(), d);
    }
}

TEST(ValueTest, ContainersOfOtherTypesReadEmpty) {
    EXPECT_TRUE(Value(5).asValueVector().empty());
    EXPECT_TRUE(Value("x").asValueMap().empty());
    EXPECT_TRUE(Value(ValueMap{}).asValueVector().empty());
    EXPECT_TRUE(Value(ValueVector{Value(1)}).asValueMap().empty());
}

TEST(ValueTest, CopiesAreDeepAndMovesLeaveNull) {
    Value original(ValueMap{{"list", Value(ValueVector{Value("a"), Value(2)})}});
    Value copy(original);
    // Overwriting the source before looking at the copy exposes a map or vector that the two still
    // share.
    original = Value(1);
    ASSERT_EQ(copy.getType(), Value::Type::Map);
    const ValueVector& list = copy.asValueMap().at("list").asValueVector();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].asString(), "a");
    EXPECT_EQ(list[1].asInt(), 2);

    Value moved(std::move(copy));
    EXPECT_TRUE(copy.isNull()); // NOLINT(bugprone-use-after-move): moved-from is defined as null
    EXPECT_EQ(moved.asValueMap().size(), 1u);

    Value assigned;
    assigned = std::move(moved);
    EXPECT_TRUE(moved.isNull()); // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(assigned.getType(), Value::Type::Map);
}

TEST(ValueTest, SelfAssignmentKeepsTheValue) {
    Value v(std::string("kept"));
    const Value& alias = v;
    v = alias;
    EXPECT_EQ(v.asString(), "kept");
    Value& same = v;
    // Source and target are one object here, so a move that simply emptied its source would leave
    // null.
    v = std::move(same);
    EXPECT_EQ(v.asString(), "kept");
}

// Assigning a value's own element to it must not read freed memory.
TEST(ValueTest, AssigningAnElementOfItselfIsSafe) {
    Value tree(ValueVector{Value(ValueMap{{"k", Value("deep")}}), Value(3)});
    // The source sits inside the vector being replaced, so its contents must be taken out before
    // the old vector is freed.
    tree = tree.asValueVector()[0];
    EXPECT_EQ(tree.asValueMap().at("k").asString(), "deep");
}

} // namespace
