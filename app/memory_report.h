#pragma once
// Logs the program's memory once per minute of game time, for soak runs: the
// resident size now and its peak over the minute just ended, as
//   MEMORY: minute 3 VmRSS 81234 kB VmHWM 83012 kB
// The peak is reset after each line, where the system allows it, so every line
// holds that minute's own peak. Desktop only: it reads the Linux process status.

namespace com::zelbo::glyphfury {

class MemoryReport {
public:
    MemoryReport() = default;
    ~MemoryReport();
    MemoryReport(const MemoryReport&) = delete;
    MemoryReport& operator=(const MemoryReport&) = delete;

    // The first line comes after one minute of game time.
    void start();

private:
    void report();

    bool _started = false;
    int _minute = 0;
};

} // namespace com::zelbo::glyphfury
