/*
 * Logs the process's resident memory and its peak once a minute of scheduler time, reading both
 * from the Linux status file. The peak is reset after each logged line, so the next one covers
 * only the time since.
 */
#include "app/memory_report.h"

#include <fstream>
#include <iterator>
#include <string>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/time/scheduler.h"

namespace com::zelbo::glyphfury {
namespace {
constexpr float kMinute = 60.0f;

// A "Name:  1234 kB" line of /proc/self/status, in kB; -1 when absent.
long statusField(const std::string& status, const std::string& name) {
    // The colon keeps a name from matching a longer one that starts with it. stol skips the blanks
    // and stops at the unit: "VmRSS:  5120 kB" gives 5120.
    const std::size_t at = status.find(name + ":");
    if (at == std::string::npos) return -1;
    return std::stol(status.substr(at + name.size() + 1));
}
} // namespace

MemoryReport::~MemoryReport() {
    // The timer's callback holds this object's address, so it must not outlive it.
    if (_started) eng::Director::getInstance()->getScheduler()->unschedule(this, "memory");
}

void MemoryReport::start() {
    if (_started) return;
    _started = true;
    eng::Director::getInstance()->getScheduler()->schedule(
        this, "memory", [this](float) { report(); }, kMinute, eng::Scheduler::kRepeatForever, 0.0f, false);
}

void MemoryReport::report() {
    // Counted before reading, so the numbering keeps step with time even when a reading fails.
    ++_minute;
    std::ifstream file("/proc/self/status");
    const std::string status((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const long rss = statusField(status, "VmRSS");
    const long peak = statusField(status, "VmHWM");
    if (rss < 0 || peak < 0) {
        eng::log("MEMORY: minute %d: cannot read the process status", _minute);
        return;
    }
    eng::log("MEMORY: minute %d VmRSS %ld kB VmHWM %ld kB", _minute, rss, peak);
    // "5" starts the peak afresh from the present size.
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace com::zelbo::glyphfury
