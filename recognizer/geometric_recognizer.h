// The gesture recogniser: brings strokes into a canonical form and matches them against named
// single-stroke and multi-stroke templates. A plain value: copying it copies every setting and
// every template list. It uses no engine service and writes its few diagnostics to stdout.
// Sequences that an operation only reads are passed by const reference, the others by value.
#pragma once

#include "recognizer/gesture_template.h"
#include "recognizer/multiple_stroke_gesture_template.h"
#include "recognizer/point2d.h"
#include "recognizer/recognition_result.h"
#include "recognizer/rect2d.h"

#include <cstdint>
#include <string>
#include <vector>

namespace DollarRecognizer {

class GeometricRecognizer {
public:
    GeometricRecognizer();

    // Normalisation (normalize.cpp).
    double getDistance(Point2D a, Point2D b) const;
    double pathLength(const Path2D& points) const;
    Point2D centroid(const Path2D& points) const;
    Rect2D boundingBox(const Path2D& points) const;
    Path2D resample(const Path2D& points) const;
    Path2D rotateBy(Path2D points, double rotation) const;
    Path2D rotateToZero(Path2D points) const;
    Path2D scaleToSquare(Path2D points) const;
    Path2D translateToOrigin(Path2D points) const;
    Path2D normalizePath(const Path2D& points) const;
    std::vector<double> vectorize(const Path2D& points) const;
    std::vector<double> Vectorize(const Path2D& points, bool oSensitive) const;
    double Deg2Rad(double d) const;
    double Rad2Deg(double r) const;
    double Round(double value, double decimals) const;
    void setRotationInvariance(bool ignoreRotation);

    // Single-stroke store and matching (single_stroke.cpp).
    int addTemplate(std::string name, const Path2D& points);
    void loadTemplates();
    bool inTemplates(const std::string& name, const std::vector<std::string>& names) const;
    void activateTemplates(const std::vector<std::string>& names);
    double pathDistance(const Path2D& pts1, const Path2D& pts2) const;
    double distanceAtAngle(const Path2D& points, const GestureTemplate& aTemplate, double rotation) const;
    double distanceAtBestAngle(const Path2D& points, const GestureTemplate& aTemplate) const;
    double optimalCosineDistance(const std::vector<double>& v1, const std::vector<double>& v2) const;
    RecognitionResult recognize(const Path2D& points, const std::string& method) const;

    // Multi-stroke store and matching (multi_stroke.cpp).
    int addMultiStrokesTemplate(std::string name, MultiStrokeGesture strokes);
    void loadMultistrokeTemplates();
    void activateMultiStrokesTemplates(const std::vector<std::string>& names);
    void HeapPermute(int n);
    std::vector<Path2D> MakeUnistrokes(const MultiStrokeGesture& strokes) const;
    Path2D UnistrokeTemplate(const Path2D& points, std::string name);
    Path2D CombineStrokes(const MultiStrokeGesture& strokes) const;
    Point2D CalcStartUnitVector(const Path2D& points, double index) const;
    double AngleBetweenUnitVectors(Point2D a, Point2D b) const;
    RecognitionResult Multirecognize(const MultiStrokeGesture& strokes, const std::string& method) const;

    double halfDiagonal;
    // Used directly as radians: the search spans several turns of the stroke.
    double searchAngleRange;
    double searchAnglePrecision;
    double goldenRatio;
    std::int32_t pointCount;
    std::int32_t squareSize;
    bool rotationInvariant;
    double startAngleIndex;
    double startAngleThreshold;
    std::vector<std::int32_t> strokeOrder;
    std::vector<std::vector<std::int32_t>> strokeOrders;
    std::vector<GestureTemplate> templates;
    std::vector<GestureTemplate> activeTemplates;
    std::vector<GestureTemplate> unistrokeTemplates;
    std::vector<std::vector<GestureTemplate>> unistrokeSets;
    std::vector<MultipleStrokeGestureTemplate> multiStrokeTemplates;
    std::vector<MultipleStrokeGestureTemplate> activeMultiStrokeTemplates;
};

} // namespace DollarRecognizer
