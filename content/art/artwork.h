// One picture the game names: how to draw it and where it goes. Pictures are drawn as vectors in
// phone design units and baked per resource folder at that folder's scale.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace content::art {

// What a resource folder asks of the art.
struct Target {
    double scale = 1.0;     // texture pixels per phone design unit
    double screenWidth = 0; // full-screen pictures, in phone units
    double screenHeight = 0;
    // Where the enemies' left and right lane runs, above the screen's centre, in phone units.
    double laneAboveCentre = 0;
};

enum class Kind {
    Frame, // a frame of a sprite sheet
    Image, // an image file of its own
};

// How the picture's rectangle is found. Trimmed pictures keep their anchor (the drawing origin)
// at the rectangle's centre on each symmetric axis, since sprites are placed by their centre.
struct Extent {
    bool trim = true;
    bool symmetricX = true;
    bool symmetricY = true;
    // A fixed rectangle in phone units (when not trimmed), relative to the origin.
    double x = 0, y = 0, width = 0, height = 0;
    // The whole full-screen rectangle of the target, origin at its top-left.
    bool screen = false;
};

using DrawFn = std::function<void(cairo_t*, const Target&)>;

struct Artwork {
    std::string name;
    Kind kind = Kind::Frame;
    std::string sheet; // frames: the sheet's base name, e.g. "enemy"
    // Pictures of one group share one rectangle (animation frames, button states), so that
    // swapping them neither jumps nor resizes.
    std::string group;
    Extent extent;
    DrawFn draw;
};

inline Extent fixedExtent(double x, double y, double width, double height) {
    return {false, false, false, x, y, width, height};
}

inline Extent screenExtent() {
    return {false, false, false, 0, 0, 0, 0, true};
}

// Trimmed, but keeping only the horizontal centre (figures that stand on their lower edge).
inline Extent standingExtent() {
    return {true, true, false, 0, 0, 0, 0};
}

inline Artwork frameArt(std::string name, std::string sheet, std::string group, DrawFn draw,
                        Extent extent = {}) {
    Artwork a;
    a.name = std::move(name);
    a.kind = Kind::Frame;
    a.sheet = std::move(sheet);
    a.group = std::move(group);
    a.extent = extent;
    a.draw = std::move(draw);
    return a;
}

inline Artwork imageArt(std::string name, std::string group, DrawFn draw, Extent extent = {}) {
    Artwork a;
    a.name = std::move(name);
    a.kind = Kind::Image;
    a.group = std::move(group);
    a.extent = extent;
    a.draw = std::move(draw);
    return a;
}

using Catalogue = std::vector<Artwork>;

} // namespace content::art
