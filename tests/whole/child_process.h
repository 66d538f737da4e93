#pragma once
// Programs started by the whole-program tests: fork and exec with standard output
// on a pipe and standard error in a file, so a test can read what a program said,
// kill it at any moment and see how it ended.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace whole {

class ChildProcess {
public:
    // Starts `program` with `arguments`; standard error is added to `errorFile` (or stays ours).
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::string& errorFile = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of its standard output; null at its end or when `timeout` passes first.
    std::optional<std::string> readLine(std::chrono::milliseconds timeout);
    // Everything left on its standard output, up to its end; after `timeout` it is killed.
    std::string readRest(std::chrono::milliseconds timeout = std::chrono::hours(1));
    void kill(int signal);
    // Waits for it to end; the raw status of waitpid.
    int wait();

private:
    enum class Read { Data, End, Timeout };
    Read readSome(std::chrono::steady_clock::time_point deadline);

    pid_t _pid = -1;
    int _out = -1;
    std::string _buffer;
    bool _reaped = false;
    int _status = 0;
};

struct Finished {
    int exitCode = -1; // -1 when it ended by a signal
    std::string output;
    std::string errors;
};

// Runs a program to its end; one still running after `timeout` is killed (and ends by a signal).
Finished run(const std::string& program, const std::vector<std::string>& arguments,
             std::chrono::milliseconds timeout = std::chrono::minutes(5));

std::string readFile(const std::string& path);
// The lines of `text` that contain `fragment`.
std::vector<std::string> linesWith(const std::string& text, const std::string& fragment);

} // namespace whole
