#pragma once
// The log's lines kept for the test and off the console, for the life of the object.

#include <string>
#include <vector>

#include "engine/base/log.h"

namespace testing_support {

class CapturedLog {
public:
    CapturedLog() {
        eng::Log::setQuiet(true);
        eng::Log::setSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~CapturedLog() {
        eng::Log::setSink(nullptr);
        eng::Log::setQuiet(false);
    }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    std::vector<std::string> startingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            if (line.rfind(prefix, 0) == 0) found.push_back(line);
        }
        return found;
    }

    std::vector<std::string> lines;
};

} // namespace testing_support
