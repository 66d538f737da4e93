/*
 * Turns each recogniser template into the stroke drawn on screen. depict trims the template, turns
 * it if asked, reverses it, smooths it and fits it to a box whose longer side is 1. symbolPaths
 * does this for the whole symbol table on its first call and keeps the result, so the pointers
 * findSymbolPath returns into that list stay valid while the program runs.
 */
#include "content/symbol_paths.h"

#include <algorithm>
#include <cmath>

#include "game/symbols.h"

namespace content {
namespace {

using com::zelbo::glyphfury::kSymbols;
using com::zelbo::glyphfury::Symbol;
using com::zelbo::glyphfury::SymbolRecipe;
using com::zelbo::glyphfury::SymbolTurn;
using DollarRecognizer::Path2D;
using DollarRecognizer::Point2D;

constexpr std::size_t depictedPoints = 100;

// Evenly spaced points along the path, then a Gaussian over arc length; the ends stay put.
Path2D smoothed(const Path2D& path, double width) {
    // s[i] is the length of the path up to point i. The path needs at least two points, since the
    // search below starts with the segment from 0 to 1.
    std::vector<double> s(path.size(), 0.0);
    for (std::size_t i = 1; i < path.size(); ++i) {
        s[i] = s[i - 1] + std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
    }
    Path2D even;
    std::size_t j = 1;
    for (std::size_t k = 0; k < depictedPoints; ++k) {
        const double at = s.back() * static_cast<double>(k) / static_cast<double>(depictedPoints - 1);
        // The target length only grows, so j never moves back. With points at lengths 0, 30 and
        // 100, a target of 65 falls halfway along the second segment.
        while (j + 1 < path.size() && s[j] < at)
            ++j;
        const double span = s[j] - s[j - 1];
        // Repeated points make a segment of no length; taking its start avoids dividing by zero.
        const double t = span > 0.0 ? std::clamp((at - s[j - 1]) / span, 0.0, 1.0) : 0.0;
        even.push_back({path[j - 1].x + t * (path[j].x - path[j - 1].x),
                        path[j - 1].y + t * (path[j].y - path[j - 1].y)});
    }
    // Sigma counts points: a width of 0.03 gives 3, and a window of up to 9 points on each side.
    const double sigma = width * static_cast<double>(depictedPoints);
    Path2D out = even;
    for (std::size_t k = 1; k + 1 < depictedPoints; ++k) {
        // The window shrinks near the ends so that they keep their place.
        const double reach =
            std::min({3.0 * sigma, static_cast<double>(k), static_cast<double>(depictedPoints - 1 - k)});
        double x = 0.0, y = 0.0, total = 0.0;
        for (auto m = static_cast<std::ptrdiff_t>(k) - static_cast<std::ptrdiff_t>(reach);
             m <= static_cast<std::ptrdiff_t>(k) + static_cast<std::ptrdiff_t>(reach); ++m) {
            const double d = static_cast<double>(m) - static_cast<double>(k);
            const double w = std::exp(-0.5 * d * d / (sigma * sigma));
            x += w * even[static_cast<std::size_t>(m)].x;
            y += w * even[static_cast<std::size_t>(m)].y;
            total += w;
        }
        // Dividing by the summed weights keeps the average true when the window is cut short.
        out[k] = {x / total, y / total};
    }
    return out;
}

Path2D depict(const SymbolRecipe& recipe) {
    Path2D points = recipe.points();
    points.erase(points.begin(),
                 points.begin() + static_cast<std::ptrdiff_t>(std::min(recipe.skip, points.size())));
    if (recipe.turn == SymbolTurn::Half) {
        for (Point2D& p : points)
            p = {-p.x, -p.y};
    }
    std::reverse(points.begin(), points.end());
    points = smoothed(points, recipe.smoothing);

    // Measured after smoothing, which pulls corners inwards and so can shrink the box.
    double minX = points.front().x, maxX = minX, minY = points.front().y, maxY = minY;
    for (const Point2D& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // The aspect is width over height: 2 gives a box of 1 by 0.5, and 0.5 gives 0.5 by 1.
    const double width = recipe.aspect >= 1.0 ? 1.0 : recipe.aspect;
    const double height = recipe.aspect >= 1.0 ? 1.0 / recipe.aspect : 1.0;
    const double cx = 0.5 * (minX + maxX);
    const double cy = 0.5 * (minY + maxY);
    for (Point2D& p : points) {
        // Each axis is scaled on its own, so the template's proportions give way to the recipe's.
        // The path must have some extent in both directions.
        p = {(p.x - cx) / (maxX - minX) * width, (p.y - cy) / (maxY - minY) * height};
    }
    return points;
}

} // namespace

const std::vector<SymbolPath>& symbolPaths() {
    static const std::vector<SymbolPath> paths = [] {
        std::vector<SymbolPath> out;
        for (const Symbol& symbol : kSymbols)
            out.push_back({symbol.name, symbol.frame, depict(symbol.recipe)});
        return out;
    }();
    return paths;
}

const SymbolPath* findSymbolPath(const std::string& name) {
    for (const SymbolPath& path : symbolPaths()) {
        if (path.name == name) return &path;
    }
    return nullptr;
}

} // namespace content
