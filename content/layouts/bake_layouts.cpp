// Writes the layouts for one resource folder.
//   bake_layouts FOLDER SCALE
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "content/layouts/screens.h"

// Creates the folder if needed and writes each screen's layout into it as JSON, stopping at the
// first failure. It returns 2 for a wrong argument count and 1 for a failed write.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FOLDER SCALE\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const double scale = std::atof(argv[2]);
    std::filesystem::create_directories(folder);
    for (const content::layouts::Layout& layout : content::layouts::screenLayouts()) {
        std::ofstream out(folder / layout.file);
        out << content::layouts::toJson(layout, scale);
        // A file that did not open also leaves the stream failed, so one test covers both cases.
        if (!out) {
            std::fprintf(stderr, "bake_layouts: cannot write %s\n", layout.file.c_str());
            return 1;
        }
    }
    return 0;
}
