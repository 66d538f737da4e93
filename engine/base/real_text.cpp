/*
 * Converts doubles to text and back, with one of two implementations chosen at compile time by the
 * library's feature macro. The detail functions are compiled in both cases; the public functions
 * forward to them only when the macro is missing.
 */
#include "engine/base/real_text.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace eng {
namespace detail {

bool parseRealTextWithStrtod(std::string_view text, double& out) {
    if (text.empty()) return false;
    // strtod takes more than from_chars does: refuse what from_chars would.
    const char first = text.front();
    if (first == '+' || first == ' ' || first == '\t' || first == '\n' || first == '\r') return false;
    if (text.find_first_of("xX") != std::string_view::npos) return false;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    // The end check refuses trailing text such as "12px"; ERANGE refuses values like "1e999".
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
    out = value;
    return true;
}

std::string realToTextWithPrintf(double value) {
    char buffer[32];
    // Tries more digits until the text reads back equal: 0.1 stops at one digit, 1/3 needs
    // sixteen. Seventeen are enough for an IEEE double. NaN never compares equal, so it runs
    // through every precision and keeps the last text.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
        if (std::strtod(buffer, nullptr) == value) break;
    }
    return buffer;
}

} // namespace detail

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

bool parseRealText(std::string_view text, double& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // A number followed by anything else fails, because parsing must reach the end of the text.
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

std::string realToText(double value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

#else

bool parseRealText(std::string_view text, double& out) {
    return detail::parseRealTextWithStrtod(text, out);
}

std::string realToText(double value) {
    return detail::realToTextWithPrintf(value);
}

#endif

} // namespace eng
