#pragma once
// One copy of the game per data folder: two copies would each save over the other's
// progress. The lock is the kernel's, on a file in the folder, so a copy that ends in
// any way, killed or crashed, never leaves the folder locked.

#include <string>

namespace com::zelbo::glyphfury {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "glyphfury.lock";
    enum class State {
        Held,      // this process holds the folder
        Taken,     // another process does
        Unlockable // no lock file could be made (a read-only folder): nothing to guard
    };

    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return _state; }

private:
    int _file = -1;
    State _state = State::Unlockable;
};

} // namespace com::zelbo::glyphfury
