// Bakes the pictures of one resource folder: the sprite sheets or the image files.
//   bake_art sheets|files FOLDER SCALE SCREEN_WIDTH SCREEN_HEIGHT LANE REVIEW_FOLDER LABEL
// SCREEN_* and LANE are in texture pixels: the size of the full-screen pictures and how far
// above the screen's centre the enemies' side lane runs on the folder's typical screen. The
// two parts run as separate processes so that a parallel build bakes them side by side.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/art/catalogue.h"
#include "content/art/contact_sheet.h"
#include "content/art/pen.h"
#include "content/art/raster.h"
#include "content/art/sheet.h"

int main(int argc, char** argv) {
    using namespace content::art;
    const std::string part = argc == 9 ? argv[1] : "";
    if (part != "sheets" && part != "files") {
        std::fprintf(
            stderr,
            "usage: %s sheets|files FOLDER SCALE SCREEN_WIDTH SCREEN_HEIGHT LANE REVIEW_FOLDER LABEL\n",
            argv[0]);
        return 2;
    }
    const std::string folder = argv[2];
    const double scale = std::atof(argv[3]);
    const Target target{.scale = scale,
                        .screenWidth = std::atof(argv[4]) / scale,
                        .screenHeight = std::atof(argv[5]) / scale,
                        .laneAboveCentre = std::atof(argv[6]) / scale};
    const std::string review = argv[7];
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(review);
    setFontFiles(GLYPHFURY_MARKER_FONT, GLYPHFURY_SANS_FONT);

    const Kind wanted = part == "sheets" ? Kind::Frame : Kind::Image;
    Catalogue catalogue;
    for (Artwork& art : fullCatalogue()) {
        if (art.kind == wanted) catalogue.push_back(std::move(art));
    }
    const std::vector<Raster> rasters = rasterise(catalogue, target);

    std::map<std::string, std::vector<const Raster*>> sheets;
    for (const Raster& r : rasters) {
        if (r.art->kind == Kind::Frame) {
            sheets[r.art->sheet].push_back(&r);
        } else if (!writeImage(folder, r)) {
            std::fprintf(stderr, "bake_art: cannot write %s\n", r.art->name.c_str());
            return 1;
        }
    }
    for (const auto& [name, frames] : sheets) {
        if (!writeSheet(folder, name, frames)) {
            std::fprintf(stderr, "bake_art: cannot write the sheet %s\n", name.c_str());
            return 1;
        }
    }
    if (!writeContactSheets(review, std::string(argv[8]) + "_" + part, rasters)) {
        std::fprintf(stderr, "bake_art: cannot write the contact sheets\n");
        return 1;
    }
    return 0;
}
