#pragma once
// Text from outside (a line of a script, the value of a flag) quoted in a log line. Long
// text is cut to a short prefix and control characters are masked, so that one bad line
// of megabytes, or of binary, stays one short readable line.

#include <cstddef>
#include <string>

namespace eng {

inline constexpr std::size_t kQuotedPrefix = 60;

// "text", or "first bytes..." (N bytes) when longer than `limit`; never cuts a UTF-8 letter.
std::string shortQuote(const std::string& text, std::size_t limit = kQuotedPrefix);

} // namespace eng
