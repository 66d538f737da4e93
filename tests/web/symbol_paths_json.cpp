// Prints the depicted stroke of every symbol as JSON, name -> [[x, y], ...] (y up,
// centred, longest side 1), so the browser test draws what the other tests draw.
#include <cstdio>

#include "content/symbol_paths.h"

int main() {
    std::printf("{");
    const char* separator = "";
    for (const content::SymbolPath& symbol : content::symbolPaths()) {
        std::printf("%s\"%s\":[", separator, symbol.name.c_str());
        for (std::size_t i = 0; i < symbol.points.size(); ++i) {
            std::printf("%s[%.6f,%.6f]", i ? "," : "", symbol.points[i].x, symbol.points[i].y);
        }
        std::printf("]");
        separator = ",";
    }
    std::printf("}\n");
    return 0;
}
