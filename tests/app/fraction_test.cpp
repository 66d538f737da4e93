/*
 * Pins down the arithmetic, comparison and printing of Fraction. Most operators are covered by one
 * table of small functions whose results are checked part by part, because results are left
 * unreduced unless ~ is applied. Separate tests cover what a table of values cannot show: which
 * object an operator returns, how equality and ordering differ, and what is printed. The unary
 * operators have unusual meanings here: * gives the reciprocal, ~ reduces in place and ! prints.
 */
#include "app/fraction.h"

#include <climits>
#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace {
using com::zelbo::Fraction;

// The expression is stored as a function, so it is evaluated inside the running test and not while
// the table is being built.
struct Case {
    const char* name;
    std::function<Fraction()> compute;
    int numerator;
    int denominator;
};

// The postfix operator returns the old value, so its effect on the operand is visible only by
// handing back the changed copy.
Fraction incrementedAfter(Fraction f) {
    f++;
    return f;
}

// Results are never reduced: each case pins the exact parts.
const Case kArithmetic[] = {
    {"construction keeps the parts", [] { return Fraction(16, 10); }, 16, 10},
    {"1/3 + 1/6 is 9/18, not 1/2", [] { return Fraction(1, 3) + Fraction(1, 6); }, 9, 18},
    {"1/3 += 1/6", [] { return Fraction(1, 3) += Fraction(1, 6); }, 9, 18},
    {"1/2 - 1/3", [] { return Fraction(1, 2) - Fraction(1, 3); }, 1, 6},
    {"1/2 -= 1/3", [] { return Fraction(1, 2) -= Fraction(1, 3); }, 1, 6},
    {"2/3 * 3/4", [] { return Fraction(2, 3) * Fraction(3, 4); }, 6, 12},
    {"2/3 *= 3/4", [] { return Fraction(2, 3) *= Fraction(3, 4); }, 6, 12},
    {"2/3 / 4/5", [] { return Fraction(2, 3) / Fraction(4, 5); }, 10, 12},
    {"2/3 /= 4/5", [] { return Fraction(2, 3) /= Fraction(4, 5); }, 10, 12},
    {"1/4 + 2", [] { return Fraction(1, 4) + 2; }, 9, 4},
    {"1/4 - 2", [] { return Fraction(1, 4) - 2; }, -7, 4},
    {"3/4 * 2", [] { return Fraction(3, 4) * 2; }, 6, 4},
    {"3/4 / 2", [] { return Fraction(3, 4) / 2; }, 3, 8},
    {"negation", [] { return -Fraction(3, 4); }, -3, 4},
    {"reciprocal", [] { return *Fraction(3, 4); }, 4, 3},
    {"prefix ++ adds one", [] { return ++Fraction(3, 4); }, 7, 4},
    {"postfix ++ gives the old value", [] { return Fraction(3, 4)++; }, 3, 4},
    {"postfix ++ still adds one", [] { return incrementedAfter(Fraction(3, 4)); }, 7, 4},
    {"reduce 16/10 to 8/5", [] { return ~Fraction(16, 10); }, 8, 5},
    {"reduce 360/840 fully", [] { return ~Fraction(360, 840); }, 3, 7},
    {"reduce leaves -4/8 (smaller part below 2)", [] { return ~Fraction(-4, 8); }, -4, 8},
    {"reduce leaves 0/5", [] { return ~Fraction(0, 5); }, 0, 5},
    {"reduce leaves 1/1", [] { return ~Fraction(1, 1); }, 1, 1},
    {"reduce by a prime square", [] { return ~Fraction(49, 98); }, 1, 2},
    // Products wrap in 32 bits instead of overflowing (sanitizer builds check this).
    {"products wrap in 32 bits", [] { return Fraction(65536, 1) * Fraction(65536, 1); }, 0, 1},
    {"negating the smallest int wraps", [] { return -Fraction(INT_MIN, 1); }, INT_MIN, 1},
};

TEST(Fraction, ArithmeticTable) {
    for (const Case& c : kArithmetic) {
        const Fraction f = c.compute();
        // The parts are compared one by one because == would also accept 1/2 where 9/18 is
        // expected.
        EXPECT_EQ(f.numerator, c.numerator) << c.name;
        EXPECT_EQ(f.denominator, c.denominator) << c.name;
    }
}

TEST(Fraction, ReduceWorksInPlaceAndReturnsItself) {
    Fraction f(16, 10);
    // Binding the result to a reference and comparing addresses proves that ~ changes f itself and
    // returns no copy; prefix ++ is held to the same rule below.
    Fraction& result = ~f;
    EXPECT_EQ(&result, &f);
    EXPECT_EQ(f.numerator, 8);
    Fraction g(3, 4);
    EXPECT_EQ(&++g, &g);
}

TEST(Fraction, EqualityCrossMultiplies) {
    EXPECT_TRUE(Fraction(16, 10) == Fraction(8, 5));
    EXPECT_FALSE(Fraction(16, 10) != Fraction(8, 5));
    // Both cross products are 7200: 800 * 9 and 480 * 15.
    EXPECT_TRUE(Fraction(800, 480) == Fraction(15, 9));
    // Here they differ, 16 * 10 = 160 against 9 * 17 = 153, although the quotients 1.78 and 1.7
    // are close.
    EXPECT_TRUE(Fraction(16, 9) != Fraction(17, 10));
    // Sign lives in either part: -1/2 == 1/-2.
    EXPECT_TRUE(Fraction(-1, 2) == Fraction(1, -2));
}

TEST(Fraction, OrderingComparesSinglePrecisionQuotients) {
    const Fraction small(4, 3), large(3, 2);
    EXPECT_TRUE(large > small);
    EXPECT_TRUE(small < large);
    EXPECT_FALSE(small > large);
    EXPECT_TRUE(small <= large);
    EXPECT_TRUE(large >= small);
    EXPECT_FALSE(large <= small);
    // Equal quotients: neither greater, both <= and >=.
    EXPECT_FALSE(Fraction(16, 10) > Fraction(8, 5));
    EXPECT_TRUE(Fraction(16, 10) <= Fraction(8, 5));
    EXPECT_TRUE(Fraction(16, 10) >= Fraction(8, 5));
    // Quotients too close for a float are equal for ordering, but not for ==.
    const Fraction a(16777217, 16777216), b(1, 1);
    // 16777217 is 2^24 + 1, which a float cannot hold; it rounds to 16777216 and the quotient
    // becomes exactly 1. Equality works on the whole numbers and still sees the difference.
    EXPECT_FALSE(a > b);
    EXPECT_TRUE(a != b);
}

TEST(Fraction, NotPrintsTheUnreducedPartsOnAnOwnLine) {
    // The operator writes to standard output, so the text is captured and both lines are compared
    // at once, including the sign and the line ends.
    testing::internal::CaptureStdout();
    !Fraction(16, 10);
    !Fraction(-4, 8);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "16/10\n-4/8\n");
}

} // namespace
