#pragma once
// Every symbol an enemy can show: the recogniser's template name, its picture, the part it
// plays in the waves and how its picture draws the stroke the player must copy. The game, the
// content baker and the demo player all read this one table; it needs nothing but the
// recogniser, so the content tools can include it without the engine.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "recognizer/sample_gestures.h"

namespace com::zelbo::glyphfury {

// What a slashed symbol's name is overwritten with; no template has it, so it never matches again.
inline constexpr char kSlashed[] = "moved";

enum class SymbolUse {
    Everyday, // any enemy's symbols
    Custom,   // some one-symbol enemies', once the score passes 9
    Never,    // pictured, but its template is never active
};

// The game hands the recogniser the stroke reversed, in y-up world coordinates, and the
// rotation search also accepts a template turned by half a turn: a template T is matched by an
// on-screen stroke reverse(T) or reverse(T turned 180°). A picture shows whichever reads better.
enum class SymbolTurn {
    None, // the template reads as it is with y up: draw it backwards
    Half, // the template reads upside down with y up: draw it turned, from the template's start
};

struct SymbolRecipe {
    DollarRecognizer::Path2D (*points)();
    SymbolTurn turn;
    // Width over height of the picture. The recogniser stretches every stroke to a square, so the
    // proportions are free; these make each shape easy to read and to copy.
    double aspect;
    // Leading template points that are not part of the shape.
    std::size_t skip;
    // Smoothing width, a fraction of the path length: the recorded templates step in whole
    // units, which shows as stairs once a flat shape is drawn taller.
    double smoothing;
};

struct Symbol {
    const char* name;  // the recogniser's template name
    const char* frame; // the enemy's symbol picture
    SymbolUse use;
    // Its place in the list of its use: a spawn picks from that list by a random draw.
    std::size_t place;
    SymbolRecipe recipe;
};

// V, W and M are the letters as read, from their left end; "Caret" draws like a y (a v and a
// long tail); "Horizontal" is a line drawn rightwards whose left end dips; "Custom1" starts with
// a bar at the top; "Custom2" is a gamma from its top-left. "Z" is never active in play; its
// first template point lies apart from the letter and is left out.
inline constexpr std::array<Symbol, 8> kSymbols = [] {
    using Gestures = DollarRecognizer::SampleGestures;
    using enum SymbolUse;
    using enum SymbolTurn;
    return std::array<Symbol, 8>{{
        {"V", "v.png", Everyday, 1, {Gestures::getGestureV, Half, 0.95, 0, 0.01}},
        {"Caret", "caret.png", Everyday, 0, {Gestures::getGestureCaret, Half, 0.55, 0, 0.01}},
        {"W", "w.png", Everyday, 3, {Gestures::getGestureW, Half, 1.15, 0, 0.008}},
        {"M", "m.png", Everyday, 4, {Gestures::getGestureM, Half, 1.0, 0, 0.008}},
        {"Custom1", "custom1.png", Custom, 0, {Gestures::getGestureCustom1, Half, 1.0, 0, 0.016}},
        {"Custom2", "custom2.png", Custom, 1, {Gestures::getGestureCustom2, None, 0.85, 0, 0.01}},
        {"Horizontal", "horizontal.png", Everyday, 2, {Gestures::getGestureHorizontal, Half, 3.2, 0, 0.07}},
        {"Z", "z.png", Never, 0, {Gestures::getGestureZ, Half, 0.85, 1, 0.01}},
    }};
}();

// Null for a name without a symbol.
inline const Symbol* findSymbol(std::string_view name) {
    for (const Symbol& symbol : kSymbols) {
        if (name == symbol.name) return &symbol;
    }
    return nullptr;
}

// The names of one use, each at its place.
inline std::vector<std::string> symbolNames(SymbolUse use) {
    std::vector<std::string> names;
    for (const Symbol& symbol : kSymbols) {
        if (symbol.use != use) continue;
        if (names.size() <= symbol.place) names.resize(symbol.place + 1);
        names[symbol.place] = symbol.name;
    }
    return names;
}

// Every symbol an enemy can show: the everyday ones, then the custom ones, each in its place.
inline std::vector<std::string> enemySymbolNames() {
    std::vector<std::string> names = symbolNames(SymbolUse::Everyday);
    for (std::string& name : symbolNames(SymbolUse::Custom))
        names.push_back(std::move(name));
    return names;
}

// The names a stroke can be recognised as, in the order of the table.
inline std::vector<std::string> symbolNamesInPlay() {
    std::vector<std::string> names;
    for (const Symbol& symbol : kSymbols) {
        if (symbol.use != SymbolUse::Never) names.emplace_back(symbol.name);
    }
    return names;
}

} // namespace com::zelbo::glyphfury
