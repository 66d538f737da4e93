#include "screens/practice_reading.h"

#include <cmath>

#include "game/level_line.h"
#include "game/symbols.h"

namespace com::zelbo::glyphfury {

using DollarRecognizer::GestureTemplate;
using DollarRecognizer::Path2D;

PracticeReader::PracticeReader() {
    // The game's templates and active set, as the game scene sets them up.
    gm.loadTemplates();
    gm.activateTemplates(symbolNamesInPlay());
}

PracticeReading PracticeReader::read(const Path2D& points) const {
    PracticeReading reading;
    // The game hands the recogniser the stroke from its end to its start.
    const Path2D reversed(points.rbegin(), points.rend());
    if (isLevelLine(reversed)) return readLevelLine(reversed);
    const DollarRecognizer::RecognitionResult result = gm.recognize(reversed, "goldenSearch");
    reading.name = result.name;
    reading.score = result.score;
    reading.stroke = gm.normalizePath(reversed);
    for (const GestureTemplate& t : gm.activeTemplates) {
        if (t.name != result.name) continue;
        reading.ghost = gm.rotateBy(t.points, -settledAngle(gm, reading.stroke, t));
        break;
    }
    return reading;
}

// Read by rule, as in play, and shown as the recogniser would see it had it any height:
// resampled, stretched along its width and centred, over the horizontal template as it lies.
PracticeReading PracticeReader::readLevelLine(const Path2D& reversed) const {
    PracticeReading reading;
    reading.name = "Horizontal";
    reading.score = 1.0;
    reading.stroke = gm.resample(reversed);
    const DollarRecognizer::Rect2D box = gm.boundingBox(reading.stroke);
    const double scale = static_cast<double>(gm.squareSize) / box.width;
    for (DollarRecognizer::Point2D& p : reading.stroke)
        p.x *= scale;
    reading.stroke = gm.translateToOrigin(reading.stroke);
    for (const GestureTemplate& t : gm.activeTemplates) {
        if (t.name == reading.name) reading.ghost = t.points;
    }
    return reading;
}

// The search of distanceAtBestAngle, step for step, keeping where it ends.
double settledAngle(const DollarRecognizer::GeometricRecognizer& recognizer, const Path2D& stroke,
                    const GestureTemplate& aTemplate) {
    double a = -recognizer.searchAngleRange;
    double b = recognizer.searchAngleRange;
    const double phi = recognizer.goldenRatio;
    double x1 = phi * a + (1.0 - phi) * b;
    double f1 = recognizer.distanceAtAngle(stroke, aTemplate, x1);
    double x2 = (1.0 - phi) * a + phi * b;
    double f2 = recognizer.distanceAtAngle(stroke, aTemplate, x2);
    while (std::abs(b - a) > recognizer.searchAnglePrecision) {
        if (f1 < f2) {
            b = x2;
            x2 = x1;
            f2 = f1;
            x1 = phi * a + (1.0 - phi) * b;
            f1 = recognizer.distanceAtAngle(stroke, aTemplate, x1);
        } else {
            a = x1;
            x1 = x2;
            f1 = f2;
            x2 = (1.0 - phi) * a + phi * b;
            f2 = recognizer.distanceAtAngle(stroke, aTemplate, x2);
        }
    }
    return f2 < f1 ? x2 : x1;
}

} // namespace com::zelbo::glyphfury
