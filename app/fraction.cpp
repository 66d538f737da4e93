/*
 * Does fraction arithmetic on the two parts separately, through four helpers that wrap in 32 bits.
 * Sums and products are built by plain cross-multiplication and left unreduced, so 1/2 + 1/2 gives
 * 4/4, and the parts grow along a chain of operations unless operator~ is called in between.
 * Equality compares integer products while ordering compares float quotients, so two close values
 * can be unequal and yet neither greater nor less.
 */
#include "app/fraction.h"

#include <algorithm>
#include <cstdio>

namespace com::zelbo {
namespace {
// 32-bit two's-complement arithmetic without signed overflow.
std::int32_t mul(std::int32_t a, std::int32_t b) {
    // Unsigned multiplication is defined modulo 2^32, so 65536 * 65536 gives 0 where the signed
    // product would be undefined.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
std::int32_t add(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
std::int32_t sub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
// The smallest int has no positive counterpart: -2147483648 wraps back to itself.
std::int32_t neg(std::int32_t a) {
    return sub(0, a);
}
} // namespace

void Fraction::operator!() const {
    std::printf("%d/%d\n", numerator, denominator);
}

Fraction& Fraction::operator~() {
    // The bound is taken once, before the parts shrink: 16/10 tries 2 to 10, becomes 8/5 at 2 and
    // stays so. With a part below 2, zero and negatives included, the loop never runs.
    const std::int32_t m = std::min(numerator, denominator);
    for (std::int32_t i = 2; i <= m; ++i) {
        while (numerator % i == 0 && denominator % i == 0) {
            numerator /= i;
            denominator /= i;
        }
    }
    return *this;
}

Fraction Fraction::operator-() const {
    return {neg(numerator), denominator};
}
Fraction Fraction::operator*() const {
    return {denominator, numerator};
}

Fraction& Fraction::operator+=(const Fraction& g) {
    // The numerator has to be computed first, as it needs the denominator from before the next
    // line changes it.
    numerator = add(mul(numerator, g.denominator), mul(denominator, g.numerator));
    denominator = mul(denominator, g.denominator);
    return *this;
}

Fraction& Fraction::operator-=(const Fraction& g) {
    return *this += Fraction(neg(g.numerator), g.denominator);
}

Fraction& Fraction::operator*=(const Fraction& g) {
    numerator = mul(numerator, g.numerator);
    denominator = mul(denominator, g.denominator);
    return *this;
}

Fraction& Fraction::operator/=(const Fraction& g) {
    // The reciprocal is a temporary copied before anything is written, so x /= x holds: 2/3
    // becomes 6/6. A zero numerator in g ends up as a zero denominator here.
    return *this *= Fraction(g.denominator, g.numerator);
}

Fraction Fraction::operator+(const Fraction& g) const {
    return {add(mul(denominator, g.numerator), mul(g.denominator, numerator)),
            mul(g.denominator, denominator)};
}

Fraction Fraction::operator-(const Fraction& g) const {
    return {sub(mul(g.denominator, numerator), mul(denominator, g.numerator)),
            mul(g.denominator, denominator)};
}

Fraction Fraction::operator*(const Fraction& g) const {
    return {mul(g.numerator, numerator), mul(g.denominator, denominator)};
}

Fraction Fraction::operator/(const Fraction& g) const {
    return *this * Fraction(g.denominator, g.numerator);
}

Fraction Fraction::operator+(std::int32_t k) const {
    // k counts as k/1: 5/3 + 2 becomes (5 + 2 * 3)/3 = 11/3.
    return {add(numerator, mul(k, denominator)), denominator};
}
Fraction Fraction::operator-(std::int32_t k) const {
    return *this + neg(k);
}
Fraction Fraction::operator*(std::int32_t k) const {
    return {mul(k, numerator), denominator};
}
Fraction Fraction::operator/(std::int32_t k) const {
    return {numerator, mul(k, denominator)};
}

Fraction& Fraction::operator++() {
    numerator = add(numerator, denominator);
    return *this;
}

Fraction Fraction::operator++(int) {
    const Fraction before = *this;
    ++*this;
    return before;
}

float Fraction::value() const {
    return static_cast<float>(numerator) / static_cast<float>(denominator);
}

bool Fraction::operator>(const Fraction& g) const {
    return value() > g.value();
}
bool Fraction::operator<(const Fraction& g) const {
    return g > *this;
}
bool Fraction::operator<=(const Fraction& g) const {
    // Being a negation, this is true when a quotient is not a number, as for 0/0, although > and <
    // are both false then.
    return !(*this > g);
}
bool Fraction::operator>=(const Fraction& g) const {
    return !(*this < g);
}
bool Fraction::operator==(const Fraction& g) const {
    return mul(numerator, g.denominator) == mul(denominator, g.numerator);
}
bool Fraction::operator!=(const Fraction& g) const {
    return !(*this == g);
}

} // namespace com::zelbo
