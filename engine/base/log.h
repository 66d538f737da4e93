#pragma once
// The debug log: one formatted line per call, to standard error and, once a log file
// is set, to that file too. Tests can capture lines through a sink.

#include <functional>
#include <string>

namespace eng {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

class Log {
public:
    // Appends every later line to this file (created if needed); an empty path closes it.
    static void setFile(const std::string& path);
    // Receives every line (without its line end) in addition to the normal outputs.
    static void setSink(std::function<void(const std::string&)> sink);
    static void setQuiet(bool quiet); // no standard-error output (tests)
};

} // namespace eng
