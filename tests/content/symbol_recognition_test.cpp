// Drawing what a symbol picture shows must be recognised as that symbol, by a steady hand and by
// a wobbly one, with the recogniser set up exactly as the game scene sets it up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>

#include "content/symbol_paths.h"
#include "game/symbols.h"
#include "recognizer/geometric_recognizer.h"
#include "tests/content/hand_stroke.h"

namespace {

using DollarRecognizer::GeometricRecognizer;
using DollarRecognizer::Path2D;

// One recogniser serves the whole suite: it is built before the first test and deleted after the
// last, so the templates are loaded once. Tests share it and must leave its active set as they
// found it.
class SymbolRecognition : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        recognizer = new GeometricRecognizer();
        recognizer->loadTemplates();
        recognizer->activateTemplates(com::zelbo::glyphfury::symbolNamesInPlay());
    }
    static void TearDownTestSuite() {
        delete recognizer;
        recognizer = nullptr;
    }

    // The scene hands the recogniser its recorded stroke from the last point to the first.
    static std::string recognise(const Path2D& samples) {
        Path2D stroke = content_tests::recordedStroke(samples);
        std::reverse(stroke.begin(), stroke.end());
        return recognizer->recognize(stroke, "goldenSearch").name;
    }

    static GeometricRecognizer* recognizer;
};

GeometricRecognizer* SymbolRecognition::recognizer = nullptr;

const char* const activeSymbols[] = {"V", "Caret", "W", "M", "Custom1", "Custom2", "Horizontal"};

TEST_F(SymbolRecognition, EveryActiveSymbolHasADepictedPath) {
    for (const char* name : activeSymbols) {
        const content::SymbolPath* path = content::findSymbolPath(name);
        // A missing path ends the test, because the next line dereferences it.
        ASSERT_NE(path, nullptr) << name;
        EXPECT_GE(path->points.size(), 40u) << name;
    }
    // Having a path is not the same as being active: Z has one though it is not listed above, and
    // a name without one gives null.
    EXPECT_NE(content::findSymbolPath("Z"), nullptr);
    EXPECT_EQ(content::findSymbolPath("Vertical"), nullptr);
}

TEST_F(SymbolRecognition, TheDepictedStrokeDrawnSteadilyIsItsSymbol) {
    for (const char* name : activeSymbols) {
        EXPECT_EQ(recognise(content_tests::drawExactly(content::findSymbolPath(name)->points)), name);
    }
}

TEST_F(SymbolRecognition, TheDepictedStrokeDrawnByHandIsMostlyItsSymbol) {
    constexpr int strokes = 200;
    for (const char* name : activeSymbols) {
        // Seeded afresh for each symbol, so adding or reordering symbols leaves the strokes of the
        // others unchanged and a failure repeats.
        std::mt19937 random(20240611u);
        int hits = 0;
        std::string misses;
        for (int i = 0; i < strokes; ++i) {
            const std::string got =
                recognise(content_tests::drawByHand(content::findSymbolPath(name)->points, random));
            if (got == name) {
                ++hits;
            } else if (misses.size() < 200) {
                // The list stops growing once it holds 200 characters; the last name added may
                // carry it past that.
                misses += got + " ";
            }
        }
        std::printf("%-10s %3d of %d recognised by hand (%.1f %%)\n", name, hits, strokes,
                    100.0 * hits / strokes);
        // Integer arithmetic gives 190 of 200, so ten misreads still pass and eleven fail.
        EXPECT_GE(hits, strokes * 95 / 100) << name << " misread as: " << misses;
    }
}

} // namespace
