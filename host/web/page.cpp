/*
 * Wraps small JavaScript snippets as C++ functions that read window sizes, language and seed from
 * the page and ask it to save. Text crosses over as a newly allocated C string, which takeString
 * copies and frees.
 */
#include "host/web/page.h"

#include <emscripten.h>

#include <cctype>
#include <cstdlib>

namespace {
// clang-format off
EM_JS(int, pageWidth, (), { return window.innerWidth; });
EM_JS(int, pageHeight, (), { return window.innerHeight; });
EM_JS(int, pageFrameWidth, (), { return Module.screenFrame.width; });
EM_JS(int, pageFrameHeight, (), { return Module.screenFrame.height; });
EM_JS(char*, pageLanguage, (), {
    const code = (navigator.language || "en").substring(0, 2).toLowerCase();
    return stringToNewUTF8(code);
});
EM_JS(char*, pageSeed, (), {
    const seed = new URLSearchParams(location.search).get("seed");
    return seed === null ? 0 : stringToNewUTF8(seed);
});
EM_JS(void, pagePersist, (), { Module.persistSaves(); });
// clang-format on

std::string takeString(char* text) {
    // Null means the page had no value, as when the address has no seed; it becomes an empty
    // string.
    if (!text) return {};
    std::string result(text);
    std::free(text);
    return result;
}
} // namespace

namespace host::web {

Screen screen() {
    return {pageWidth(), pageHeight(), pageFrameWidth(), pageFrameHeight()};
}

std::string language() {
    const std::string code = takeString(pageLanguage());
    // The casts matter because islower is undefined for negative char values.
    const bool letters = code.size() == 2 && std::islower(static_cast<unsigned char>(code[0])) &&
                         std::islower(static_cast<unsigned char>(code[1]));
    return letters ? code : "en";
}

std::optional<long> seedFromAddress() {
    const std::string text = takeString(pageSeed());
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const long seed = std::strtol(text.c_str(), &end, 10);
    // The whole text must be a number: "42" gives 42, while "42x" stops at the x and gives no
    // seed.
    if (*end != '\0') return std::nullopt;
    return seed;
}

void persistSaveFolder() {
    pagePersist();
}

} // namespace host::web
