#include "app/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace com::zelbo::glyphfury {

DataFolderLock::DataFolderLock(const std::string& folder) {
    // Not inherited: a program the game starts (a browser for a link) must not keep the lock.
    _file = ::open((folder + "/" + kFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (_file < 0) return;
    int locked = 0;
    while ((locked = ::flock(_file, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (locked == 0) {
        _state = State::Held;
    } else if (errno == EWOULDBLOCK) {
        _state = State::Taken;
    }
}

DataFolderLock::~DataFolderLock() {
    if (_file >= 0) ::close(_file);
}

} // namespace com::zelbo::glyphfury
