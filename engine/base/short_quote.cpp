/*
 * Builds the quoted, masked and possibly shortened form of a text for log lines.
 */
#include "engine/base/short_quote.h"

namespace eng {

std::string shortQuote(const std::string& text, std::size_t limit) {
    std::size_t end = text.size();
    if (end > limit) {
        end = limit;
        // Steps back off UTF-8 continuation bytes (10xxxxxx). With limit 4, "abcé" is five bytes
        // and byte 4 is a continuation, so the cut moves to 3.
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
    }
    std::string out = "\"";
    for (std::size_t i = 0; i < end; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        out += c < 0x20 || c == 0x7F ? '?' : text[i];
    }
    if (end == text.size()) return out + "\"";
    return out + "...\" (" + std::to_string(text.size()) + " bytes)";
}

} // namespace eng
