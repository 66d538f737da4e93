/*
 * Formats a message once and hands the same line to standard error, the log file and the sink, in
 * that order. The settings live in one LogState that the setters change and log() reads on each
 * call.
 */
#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace eng {
namespace {

struct LogState {
    std::FILE* file = nullptr;
    std::function<void(const std::string&)> sink;
    bool quiet = false;
    ~LogState() {
        if (file) std::fclose(file);
    }
};

LogState& state() {
    static LogState s;
    return s;
}

} // namespace

void log(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    // The measuring pass consumes its argument list, so it works on a copy and leaves args for the
    // real formatting.
    std::va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (length > 0) {
        // One extra byte holds the terminator vsnprintf writes.
        std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        line.assign(buffer.data(), static_cast<std::size_t>(length));
    }
    va_end(args);

    LogState& s = state();
    if (!s.quiet) std::fprintf(stderr, "%s\n", line.c_str());
    if (s.file) {
        std::fprintf(s.file, "%s\n", line.c_str());
        // Flushed per line so the file is current even if the program stops abruptly.
        std::fflush(s.file);
    }
    if (s.sink) s.sink(line);
}

void Log::setFile(const std::string& path) {
    LogState& s = state();
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (!path.empty()) s.file = std::fopen(path.c_str(), "a");
}

void Log::setSink(std::function<void(const std::string&)> sink) { state().sink = std::move(sink); }

void Log::setQuiet(bool quiet) { state().quiet = quiet; }

} // namespace eng
