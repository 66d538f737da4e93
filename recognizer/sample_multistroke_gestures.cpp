/*
 * Supplies six multi-stroke letters as fixed data. Each getter builds its gesture anew and returns
 * it by value: the inner lists are the strokes in the order they are drawn, and the points within
 * a list give that stroke's direction.
 */
#include "recognizer/sample_multistroke_gestures.h"

namespace DollarRecognizer {

MultiStrokeGesture SampleMultiStrokeGestures::getGestureT() {
    return {
        {{30, 7}, {103, 7}},
        {{66, 7}, {66, 87}},
    };
}

MultiStrokeGesture SampleMultiStrokeGestures::getGestureX() {
    return {
        {{30, 146}, {106, 222}},
        {{30, 225}, {106, 146}},
    };
}

// The bowl leaves the upright near its top and comes back at y 55, well above the foot at 87; in D
// it comes back at the foot.
MultiStrokeGesture SampleMultiStrokeGestures::getGestureP() {
    return {
        {{507, 8}, {507, 87}},
        {{513, 7},  {528, 7},  {537, 8},  {544, 10}, {550, 12}, {555, 15}, {558, 18},
         {560, 22}, {561, 27}, {562, 33}, {561, 37}, {559, 42}, {556, 45}, {550, 48},
         {544, 51}, {538, 53}, {532, 54}, {525, 55}, {519, 55}, {513, 55}, {510, 55}},
    };
}

MultiStrokeGesture SampleMultiStrokeGestures::getGestureD() {
    return {
        {{345, 9}, {345, 87}},
        {{351, 8},  {363, 8},  {372, 9},  {380, 11}, {386, 14}, {391, 17}, {394, 22}, {397, 28},
         {399, 34}, {400, 42}, {400, 50}, {400, 56}, {399, 61}, {397, 66}, {394, 70}, {391, 74},
         {386, 78}, {382, 81}, {377, 83}, {372, 85}, {367, 87}, {360, 87}, {355, 88}, {349, 87}},
    };
}

// The second stroke repeats the first: one upright drawn twice, then the foot.
MultiStrokeGesture SampleMultiStrokeGestures::getGestureI() {
    return {
        {{371, 149}, {371, 221}},
        {{371, 149}, {371, 221}},
        {{341, 221}, {401, 221}},
    };
}

// Both uprights run from foot to top, y 92 to 2 and 87 to 1, while the diagonal runs down.
MultiStrokeGesture SampleMultiStrokeGestures::getGestureN() {
    return {
        {{177, 92}, {177, 2}},
        {{182, 1}, {246, 95}},
        {{247, 87}, {247, 1}},
    };
}

} // namespace DollarRecognizer
