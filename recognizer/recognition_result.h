// The outcome of one recognition: the best template's name (or "Unknown") and its score.
#pragma once

#include <string>
#include <utility>

namespace DollarRecognizer {

struct RecognitionResult {
    std::string name;
    double score = 0.0;

    RecognitionResult(std::string resultName, double resultScore)
        : name(std::move(resultName)), score(resultScore) {}
};

} // namespace DollarRecognizer
