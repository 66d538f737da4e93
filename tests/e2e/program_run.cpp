/*
 * Starts a program as a child process with its standard output and error sent to one file, waits
 * for it to end, and reads that file back into the result. The text filters then scan such output,
 * or a log read by the same file reader, and return the matching lines in order. Nothing is kept
 * between calls, but each run truncates its output file.
 */
#include "tests/e2e/program_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <sstream>

extern char** environ;

namespace e2e {

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& outputFile) {
    ProgramRun run;
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of words, which must not grow or change until the
    // spawn.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Duplicating after the open makes both streams share one file offset, so neither overwrites
    // the other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    // A bare name is looked up in PATH. Failure comes back as the return value, and status then
    // keeps its -1.
    const int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        run.output = "cannot start " + program;
        return run;
    }
    int wstatus = 0;
    while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
    }
    // Exit code 3 gives 3; an end by signal 11 gives 139.
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    run.output = readFile(outputFile);
    return run;
}

std::string readFile(const std::string& path) {
    // A file that cannot be opened yields an empty string.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::string> linesStartingWith(const std::string& text, const std::string& prefix) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Searching backwards from position 0 tests only the start of the line.
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> sanitizerReports(const std::string& output) {
    std::vector<std::string> reports;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.find("ERROR: AddressSanitizer") != std::string::npos ||
            line.find("ERROR: LeakSanitizer") != std::string::npos ||
            line.find("runtime error:") != std::string::npos) {
            reports.push_back(line);
        }
    }
    return reports;
}

} // namespace e2e
