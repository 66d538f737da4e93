// Once its buffers have grown, a recognition allocates nothing: every heap allocation of this
// program goes through the counting operators below.
#include "random_strokes.h"
#include "recognizer/sample_multistroke_gestures.h"
#include "recognizer_fixtures.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Initialised at compile time, so the count is ready for allocations made while other globals are
// being constructed.
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

// Goes through the scalar form, so an array is counted once.
void* operator new[](std::size_t size) {
    return operator new(size);
}
// Memory comes from malloc above, so each form of delete has to be replaced to hand it to free.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace recognizer_test {
namespace {

using DollarRecognizer::MultiStrokeGesture;
using DollarRecognizer::RecognitionResult;

// Returns how far the counter moved during the call. Whatever must not count has to be built
// beforehand, as the tests do with the stroke, the method name and the result.
template <typename Call> long allocationsOf(Call call) {
    const long before = allocations.load();
    call();
    return allocations.load() - before;
}

TEST(Allocation, WarmRecognizeAllocatesNothing) {
    const GeometricRecognizer r = gameRecognizer();
    const std::string method = "goldenSearch";
    std::mt19937 rng(5);
    const Path2D longest = randomWalk(rng, 1000);
    // The warm-up run uses 1000 points, as many as the longest stroke measured below, so buffers
    // have no reason to grow later.
    r.recognize(longest, method);
    for (int count : {20, 100, 1000}) {
        const Path2D stroke = randomWalk(rng, count);
        RecognitionResult result{"", 0.0};
        EXPECT_EQ(allocationsOf([&] { result = r.recognize(stroke, method); }), 0) << count;
        EXPECT_NE(result.name, "Unknown");
    }
}

TEST(Allocation, WarmMultirecognizeAllocatesNothing) {
    GeometricRecognizer r;
    r.loadMultistrokeTemplates();
    capturedStdout([&] { r.activateMultiStrokesTemplates({"T", "X", "P", "D", "I", "N"}); });
    const std::string method = "goldenSearch";
    const MultiStrokeGesture n = DollarRecognizer::SampleMultiStrokeGestures::getGestureN();
    // Warms up with the very gesture that is measured next.
    r.Multirecognize(n, method);
    RecognitionResult result{"", 0.0};
    EXPECT_EQ(allocationsOf([&] { result = r.Multirecognize(n, method); }), 0);
    EXPECT_EQ(result.name, "N");
}

} // namespace
} // namespace recognizer_test
