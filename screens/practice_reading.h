#pragma once
// What the practice screen shows of one stroke: the name the recogniser gave it, its score,
// and the two paths it compared, so the player can see why the stroke was read as it was.
// The recogniser is set up as the game's is and asked the same way.

#include <string>

#include "recognizer/geometric_recognizer.h"

namespace com::zelbo::glyphfury {

struct PracticeReading {
    std::string name = "Unknown";
    double score = 0;
    // The stroke as the recogniser saw it: reversed, normalised, y up.
    DollarRecognizer::Path2D stroke;
    // The matched template, turned back by the angle the rotation search settled on, so that
    // it lies over `stroke` point by point. Empty when nothing matched.
    DollarRecognizer::Path2D ghost;
};

class PracticeReader {
public:
    PracticeReader();
    // `points` in drawing order, world units.
    PracticeReading read(const DollarRecognizer::Path2D& points) const;
    const DollarRecognizer::GeometricRecognizer& getRecognizer() const { return gm; }

private:
    PracticeReading readLevelLine(const DollarRecognizer::Path2D& reversed) const;

    DollarRecognizer::GeometricRecognizer gm;
};

// The angle at which the recogniser's golden-section search for `aTemplate` ends, for a stroke
// already normalised: distanceAtAngle there is distanceAtBestAngle.
double settledAngle(const DollarRecognizer::GeometricRecognizer& recognizer,
                    const DollarRecognizer::Path2D& stroke,
                    const DollarRecognizer::GestureTemplate& aTemplate);

} // namespace com::zelbo::glyphfury
