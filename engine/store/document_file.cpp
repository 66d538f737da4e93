/*
 * Writes, reads, deletes and looks up whole files, with no state kept between calls. A write fills
 * a sibling named with ".new" appended and renames it over the target only once writeAll() and
 * fsync() have both succeeded; the sibling is deleted when a later step fails.
 */
#include "engine/store/document_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include "engine/base/log.h"

namespace eng {
namespace {
// write() may take fewer bytes than offered, so the loop goes on from `done`: if 4 of 10 bytes are
// taken, the next call offers the other 6.
bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}
} // namespace

bool DocumentFile::write(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("STORE: cannot write %s (%s)", temporary.c_str(), std::strerror(errno));
        return false;
    }
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    // close() may change errno, so the value from the failed write or fsync is kept for the log
    // line.
    const int error = errno;
    ::close(fd);
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        log("STORE: cannot write %s (%s)", path.c_str(), std::strerror(written ? errno : error));
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

std::optional<std::string> DocumentFile::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

void DocumentFile::remove(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

bool DocumentFile::exists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

} // namespace eng
