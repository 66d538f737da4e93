#pragma once
// Runs the built game program as a player would start it, and reads what it left:
// its exit status, everything it wrote to the terminal and its log.

#include <string>
#include <vector>

namespace e2e {

struct ProgramRun {
    int status = -1;    // the exit status, or 128 + the signal that ended it
    std::string output; // standard output and standard error together
};

// `program` and `arguments` as for execv; the output is also kept in `outputFile`.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& outputFile);

std::string readFile(const std::string& path);

// Lines of `text` that start with `prefix`.
std::vector<std::string> linesStartingWith(const std::string& text, const std::string& prefix);

// Reports of AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer in `output`.
std::vector<std::string> sanitizerReports(const std::string& output);

} // namespace e2e
