#pragma once
// A shared library opened on a worker thread, so that mapping it and the libraries it
// needs overlaps the program's own work, and its functions found by name into the
// caller's table. The first use waits for the load. A library that cannot be opened,
// or lacks one of the functions, is not used at all: error() says why.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace eng {

class LibraryLoader {
public:
    // A function's address in the opened library by name; null when the library lacks it.
    using Find = std::function<void*(const char* name)>;
    // Fills the caller's table, on the loading thread, once the library is open.
    using Fill = std::function<void(const Find& find)>;

    LibraryLoader(std::string soname, Fill fill);
    // Waits for a load under way. The library stays open: its functions may still be called.
    ~LibraryLoader();
    LibraryLoader(const LibraryLoader&) = delete;
    LibraryLoader& operator=(const LibraryLoader&) = delete;

    // Starts the load on a worker thread; later calls do nothing.
    void start();
    // Waits for the load, loading on this thread when nothing started it; true when the
    // library opened and had every function asked for.
    bool wait();
    // After wait(): why the library cannot be used, empty when it can.
    const std::string& error() const { return _error; }
    const std::string& soname() const { return _soname; }

private:
    void load();

    const std::string _soname;
    const Fill _fill;
    std::mutex _mutex;
    std::condition_variable _loaded;
    bool _started = false;
    bool _done = false;
    std::string _error;
    std::thread _worker;
};

} // namespace eng
