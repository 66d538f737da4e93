/*
 * Loads a shared library once, on the worker begun by start() or inside the first wait(),
 * whichever sets _started first; other waiters block until _done and get the same result.
 */
#include "engine/backend/sdl/library_loader.h"

#include <system_error>
#include <utility>

#include <dlfcn.h>

namespace eng {

LibraryLoader::LibraryLoader(std::string soname, Fill fill)
    : _soname(std::move(soname)), _fill(std::move(fill)) {}

LibraryLoader::~LibraryLoader() {
    // Destroying a joinable std::thread ends the program, and load() still uses the members.
    if (_worker.joinable()) _worker.join();
}

void LibraryLoader::start() {
    const std::lock_guard lock(_mutex);
    if (_started) return;
    _started = true;
    try {
        _worker = std::thread([this] { load(); });
    } catch (const std::system_error&) {
        // No thread to be had: the first use loads it.
        _started = false;
    }
}

bool LibraryLoader::wait() {
    std::unique_lock lock(_mutex);
    if (!_started) {
        _started = true;
        // load() locks the same mutex to publish its result, so holding it here would deadlock.
        lock.unlock();
        load();
        lock.lock();
    }
    _loaded.wait(lock, [this] { return _done; });
    return _error.empty();
}

void LibraryLoader::load() {
    std::string error;
    // Everything bound now, on this thread: no lazy binding left for the first call to pay.
    if (void* handle = dlopen(_soname.c_str(), RTLD_NOW | RTLD_LOCAL)) {
        std::string missing;
        _fill([handle, &missing](const char* name) {
            void* address = dlsym(handle, name);
            if (!address) missing += (missing.empty() ? "" : ", ") + std::string(name);
            return address;
        });
        // With nothing missing the handle stays open, since closing it could unmap the functions
        // _fill was given.
        if (!missing.empty()) {
            error = _soname + " lacks " + missing;
            dlclose(handle);
        }
    } else {
        const char* reason = dlerror();
        error = reason ? reason : _soname + " cannot be opened";
    }
    // Locked only now, so start() and wait() aren't held up during dlopen.
    const std::lock_guard lock(_mutex);
    _error = std::move(error);
    _done = true;
    _loaded.notify_all();
}

} // namespace eng
