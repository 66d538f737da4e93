// Bringing paths into canonical form: resampled, optionally turned to their indicative angle,
// stretched to the reference square and centred on the origin.
#include "recognizer/geometric_recognizer.h"
#include "recognizer/path_ops.h"

#include <cmath>

namespace DollarRecognizer {

double GeometricRecognizer::getDistance(Point2D a, Point2D b) const {
    return detail::distance(a, b);
}

double GeometricRecognizer::pathLength(const Path2D& points) const {
    return detail::length(points);
}

Point2D GeometricRecognizer::centroid(const Path2D& points) const {
    return detail::centroidOf(points);
}

Rect2D GeometricRecognizer::boundingBox(const Path2D& points) const {
    return detail::boundsOf(points);
}

Path2D GeometricRecognizer::resample(const Path2D& points) const {
    Path2D out;
    detail::resampleInto(points, pointCount, out);
    return out;
}

// The path is taken by value, here and in the wrappers below, so the in-place helper works on a
// copy and the caller's path stays as it was.
Path2D GeometricRecognizer::rotateBy(Path2D points, double rotation) const {
    detail::rotateInPlace(points, rotation);
    return points;
}

Path2D GeometricRecognizer::rotateToZero(Path2D points) const {
    detail::rotateToZeroInPlace(points);
    return points;
}

Path2D GeometricRecognizer::scaleToSquare(Path2D points) const {
    detail::scaleToSquareInPlace(points, squareSize);
    return points;
}

Path2D GeometricRecognizer::translateToOrigin(Path2D points) const {
    detail::translateToOriginInPlace(points);
    return points;
}

// Uses the recogniser's current settings, the same three that Multirecognize passes for a drawn
// gesture.
Path2D GeometricRecognizer::normalizePath(const Path2D& points) const {
    Path2D out;
    detail::normalizeInto(points, {pointCount, squareSize, rotationInvariant}, out);
    return out;
}

// Flattens the path to x0, y0, x1, y1 and so on, then divides by the overall magnitude to get unit
// length: the single point (3, 4) becomes 0.6, 0.8. An empty path gives an empty vector.
std::vector<double> GeometricRecognizer::vectorize(const Path2D& points) const {
    std::vector<double> vector;
    vector.reserve(points.size() * 2);
    double sum = 0.0;
    for (const Point2D& p : points) {
        vector.push_back(p.x);
        vector.push_back(p.y);
        sum += p.x * p.x + p.y * p.y;
    }
    const double magnitude = std::sqrt(sum);
    for (double& v : vector) {
        v /= magnitude;
    }
    return vector;
}

// Snaps the path to the nearest of eight base orientations; 0.785 and 0.3925 are the tuned
// constants, not pi / 4 and pi / 8.
std::vector<double> GeometricRecognizer::Vectorize(const Path2D& points, bool oSensitive) const {
    // Cosine 1 and sine 0 leave the points unturned when oSensitive is false.
    double c = 1.0;
    double s = 0.0;
    if (oSensitive && !points.empty()) {
        const double angle = std::atan2(points.front().y, points.front().x);
        // The turn that takes the first point's angle, seen from the origin, to the nearest
        // multiple of 0.785. For an angle of 1.0, floor(1.3925 / 0.785) is 1, so delta is 0.785 -
        // 1.0 = -0.215.
        const double delta = std::floor((angle + 0.3925) / 0.785) * 0.785 - angle;
        c = std::cos(delta);
        s = std::sin(delta);
    }
    std::vector<double> vector;
    vector.reserve(points.size() * 2);
    double sum = 0.0;
    for (const Point2D& p : points) {
        const double x = p.x * c - p.y * s;
        const double y = p.y * c + p.x * s;
        vector.push_back(x);
        vector.push_back(y);
        sum += x * x + y * y;
    }
    const double magnitude = std::sqrt(sum);
    for (double& v : vector) {
        v /= magnitude;
    }
    return vector;
}

// 3.14 stands for pi throughout the recogniser; the radian constants derive from it.
double GeometricRecognizer::Deg2Rad(double d) const {
    return d * 3.14 / 180.0;
}

// Uses the same 3.14 as Deg2Rad, so that the two undo each other up to rounding.
double GeometricRecognizer::Rad2Deg(double r) const {
    return r * 180.0 / 3.14;
}

// Rounds halves away from zero: 0.125 to two decimals goes through 12.5 and 13 to 0.13.
double GeometricRecognizer::Round(double value, double decimals) const {
    const double p = std::pow(10.0, decimals);
    return std::round(value * p) / p;
}

// Changes both the normalisation step that turns paths and the width of the angle search. Nothing
// is rebuilt here: templates activated earlier keep the form they got under the old flag, while
// later gestures are normalised under the new one, so set it before activating.
void GeometricRecognizer::setRotationInvariance(bool ignoreRotation) {
    rotationInvariant = ignoreRotation;
    searchAngleRange = ignoreRotation ? 45.0 : 15.0;
}

} // namespace DollarRecognizer
