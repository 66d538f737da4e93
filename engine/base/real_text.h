#pragma once
// Reals to and from text in the "C" form, whatever the locale: std::from_chars
// and std::to_chars where the standard library has them for floating point, the
// C library's strtod and printf otherwise (the browser build's library lacks them).

#include <string>
#include <string_view>

namespace eng {

// The whole of `text` as a real: no blanks, no sign '+', no hexadecimal.
bool parseRealText(std::string_view text, double& out);

// The shortest text that reads back as the same value.
std::string realToText(double value);

namespace detail {
// The C library's way, used where the standard library lacks floating-point
// from_chars and to_chars; here on every platform so that it is tested everywhere.
bool parseRealTextWithStrtod(std::string_view text, double& out);
std::string realToTextWithPrintf(double value);
} // namespace detail

} // namespace eng
