// Recognition as the game does it: seven active templates, golden-section search, a stroke handed
// over end first in y-up coordinates. The goal is a 100-point stroke under 5 us.
#include "recognizer/geometric_recognizer.h"
#include "recognizer/sample_gestures.h"
#include "recognizer/sample_multistroke_gestures.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <random>
#include <sstream>

namespace {

using DollarRecognizer::GeometricRecognizer;
using DollarRecognizer::MultiStrokeGesture;
using DollarRecognizer::Path2D;
using DollarRecognizer::Point2D;

// The W template traced as a finger would: `count` points along it with a little tremor.
Path2D drawnStroke(int count) {
    const GeometricRecognizer sampler;
    Path2D w = DollarRecognizer::SampleGestures::getGestureW();
    GeometricRecognizer resampler;
    resampler.pointCount = count;
    Path2D points = resampler.resample(w);
    std::mt19937 rng(1);
    std::normal_distribution<double> tremor(0.0, 1.5);
    for (Point2D& p : points) {
        p = {p.x + tremor(rng), -(p.y + tremor(rng))};
    }
    std::reverse(points.begin(), points.end());
    return points;
}

void BM_Recognize(benchmark::State& state) {
    GeometricRecognizer recognizer;
    recognizer.loadTemplates();
    recognizer.activateTemplates({"Caret", "V", "W", "M", "Custom1", "Custom2", "Horizontal", "0"});
    const Path2D stroke = drawnStroke(static_cast<int>(state.range(0)));
    const std::string method = "goldenSearch";
    for (auto _ : state) {
        benchmark::DoNotOptimize(recognizer.recognize(stroke, method));
    }
}
BENCHMARK(BM_Recognize)->Arg(20)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A scribble like no template: the bounds rule out fewer templates than for a clean symbol.
void BM_RecognizeScribble(benchmark::State& state) {
    GeometricRecognizer recognizer;
    recognizer.loadTemplates();
    recognizer.activateTemplates({"Caret", "V", "W", "M", "Custom1", "Custom2", "Horizontal", "0"});
    std::mt19937 rng(7);
    std::normal_distribution<double> turn(0.0, 0.6);
    Path2D stroke = {{0.0, 0.0}};
    double heading = 0.0;
    for (int i = 1; i < 100; ++i) {
        heading += turn(rng);
        stroke.push_back(
            {stroke.back().x + 3.0 * std::cos(heading), stroke.back().y + 3.0 * std::sin(heading)});
    }
    const std::string method = "goldenSearch";
    for (auto _ : state) {
        benchmark::DoNotOptimize(recognizer.recognize(stroke, method));
    }
}
BENCHMARK(BM_RecognizeScribble)->Unit(benchmark::kMicrosecond);

void BM_Multirecognize(benchmark::State& state) {
    GeometricRecognizer recognizer;
    recognizer.loadMultistrokeTemplates();
    std::ostringstream quiet;
    std::streambuf* out = std::cout.rdbuf(quiet.rdbuf());
    recognizer.activateMultiStrokesTemplates({"T", "X", "P", "D", "I", "N"});
    std::cout.rdbuf(out);
    const MultiStrokeGesture strokes = DollarRecognizer::SampleMultiStrokeGestures::getGestureN();
    const std::string method = "goldenSearch";
    for (auto _ : state) {
        benchmark::DoNotOptimize(recognizer.Multirecognize(strokes, method));
    }
}
BENCHMARK(BM_Multirecognize)->Unit(benchmark::kMicrosecond);

// The part of recognize that every method shares.
void BM_NormalizePath(benchmark::State& state) {
    const GeometricRecognizer recognizer;
    const Path2D stroke = drawnStroke(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(recognizer.normalizePath(stroke));
    }
}
BENCHMARK(BM_NormalizePath)->Arg(20)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The plain member arithmetic over the same templates, for comparison with the side-by-side search.
void BM_RecognizePlainForm(benchmark::State& state) {
    GeometricRecognizer recognizer;
    recognizer.loadTemplates();
    recognizer.activateTemplates({"Caret", "V", "W", "M", "Custom1", "Custom2", "Horizontal", "0"});
    const Path2D stroke = drawnStroke(100);
    for (auto _ : state) {
        const Path2D normalized = recognizer.normalizePath(stroke);
        double best = 0.0;
        for (const auto& t : recognizer.activeTemplates) {
            best += recognizer.distanceAtBestAngle(normalized, t);
        }
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(BM_RecognizePlainForm)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
