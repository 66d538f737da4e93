#pragma once
// A rational number of two 32-bit ints, used for screen aspect ratios. Values stay
// exactly as built: only operator~ reduces, nothing checks for a zero denominator,
// and 16/10 == 8/5 by cross-multiplication. Products wrap around in 32 bits, so
// huge operands give a defined (if useless) result rather than undefined behaviour.

#include <cstdint>

namespace com::zelbo {

class Fraction {
public:
    constexpr Fraction(std::int32_t n, std::int32_t d) : numerator(n), denominator(d) {}

    // Prints "n/d" and a line end on standard output.
    void operator!() const;
    // Reduces in place by trial division up to the smaller of the two parts.
    Fraction& operator~();

    Fraction operator-() const;
    // The reciprocal.
    Fraction operator*() const;

    Fraction& operator+=(const Fraction& g);
    Fraction& operator-=(const Fraction& g);
    Fraction& operator*=(const Fraction& g);
    Fraction& operator/=(const Fraction& g);

    Fraction operator+(const Fraction& g) const;
    Fraction operator-(const Fraction& g) const;
    Fraction operator*(const Fraction& g) const;
    Fraction operator/(const Fraction& g) const;

    Fraction operator+(std::int32_t k) const;
    Fraction operator-(std::int32_t k) const;
    Fraction operator*(std::int32_t k) const;
    Fraction operator/(std::int32_t k) const;

    Fraction& operator++();
    Fraction operator++(int);

    // Ordering compares the single-precision quotients.
    bool operator>(const Fraction& g) const;
    bool operator<(const Fraction& g) const;
    bool operator<=(const Fraction& g) const;
    bool operator>=(const Fraction& g) const;
    // Exact: n·q == d·p.
    bool operator==(const Fraction& g) const;
    bool operator!=(const Fraction& g) const;

    // The quotient in single precision.
    float value() const;

    std::int32_t numerator;
    std::int32_t denominator;
};

} // namespace com::zelbo
