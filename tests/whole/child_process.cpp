/*
 * Runs a program with fork and exec and collects its output through a pipe, under deadlines.
 * readLine() and readRest() both draw on one buffer that readSome() fills, so they can be mixed
 * without losing text. wait() reaps the child once and remembers the status, which guards later
 * signals. run() combines these into one call for programs that are simply run to their end.
 */
#include "tests/whole/child_process.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace whole {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& errorFile) {
    int pipeEnds[2];
    // Close-on-exec keeps the pipe ends out of other children, where a stray write end would hold
    // back the end of output. The dup2() copy made below does not inherit the flag, so standard
    // output survives exec.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) std::abort();
    // Built before the fork because allocating memory is not async-signal-safe in the child.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    _pid = fork();
    if (_pid < 0) std::abort();
    if (_pid == 0) {
        // Only async-signal-safe calls from here to exec.
        dup2(pipeEnds[1], STDOUT_FILENO);
        if (!errorFile.empty()) {
            const int error = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (error >= 0) dup2(error, STDERR_FILENO);
        }
        execv(program.c_str(), argv.data());
        // Reached only if exec fails; 127 is the shell's code for a command not found. _exit()
        // avoids flushing the stdio buffers copied from the parent.
        _exit(127);
    }
    // While the parent kept its write end open, reading would never reach the end.
    close(pipeEnds[1]);
    _out = pipeEnds[0];
}

ChildProcess::~ChildProcess() {
    // A child not yet waited for is killed and reaped, so a test that stops early leaves no
    // process or zombie behind.
    if (!_reaped) {
        kill(SIGKILL);
        wait();
    }
    if (_out >= 0) close(_out);
}

ChildProcess::Read ChildProcess::readSome(std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return Read::Timeout;
        pollfd ready{_out, POLLIN, 0};
        // A timeout or an interrupted poll goes back to the deadline check at the top. A hang-up
        // counts as ready, and the read then reports the end.
        if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
        char chunk[4096];
        const ssize_t count = read(_out, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return Read::End;
        _buffer.append(chunk, static_cast<std::size_t>(count));
        return Read::Data;
    }
}

std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // The buffer is searched before reading, so lines already received come back even with no
        // time left. After "ab\ncd" arrives, "ab" is returned and "cd" stays for a later call; an
        // unfinished last line is only handed out by readRest().
        const std::size_t end = _buffer.find('\n');
        if (end != std::string::npos) {
            std::string line = _buffer.substr(0, end);
            _buffer.erase(0, end + 1);
            return line;
        }
        if (readSome(deadline) != Read::Data) return std::nullopt;
    }
}

std::string ChildProcess::readRest(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    Read read = Read::Data;
    while ((read = readSome(deadline)) == Read::Data) {
    }
    if (read == Read::Timeout) kill(SIGKILL);
    std::string rest;
    rest.swap(_buffer);
    return rest;
}

void ChildProcess::kill(int signal) {
    // Once reaped, the process id may belong to another process, so nothing is sent.
    if (!_reaped) ::kill(_pid, signal);
}

int ChildProcess::wait() {
    // A second waitpid() would fail, so the stored status answers repeated calls.
    if (_reaped) return _status;
    while (waitpid(_pid, &_status, 0) < 0 && errno == EINTR) {
    }
    _reaped = true;
    return _status;
}

Finished run(const std::string& program, const std::vector<std::string>& arguments,
             std::chrono::milliseconds timeout) {
    char errorFile[] = "/tmp/glyphfury-whole-XXXXXX";
    const int descriptor = mkstemp(errorFile);
    if (descriptor < 0) std::abort();
    close(descriptor);
    Finished finished;
    {
        ChildProcess child(program, arguments, errorFile);
        // Output is drained before waiting; a child blocked on a full pipe would otherwise never
        // end.
        finished.output = child.readRest(timeout);
        const int status = child.wait();
        finished.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    finished.errors = readFile(errorFile);
    std::remove(errorFile);
    return finished;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A line that holds the fragment twice is still listed once, and an empty fragment matches every
// line.
std::vector<std::string> linesWith(const std::string& text, const std::string& fragment) {
    std::vector<std::string> found;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.find(fragment) != std::string::npos) found.push_back(line);
    }
    return found;
}

} // namespace whole
