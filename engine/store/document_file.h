#pragma once
// A document kept in a file of its own, apart from the settings store: written whole
// to a temporary beside it, flushed to the disk, then renamed over the old one, so a
// crash at any moment leaves the old document or the new one, never a part.

#include <optional>
#include <string>

namespace eng {

class DocumentFile {
public:
    // False (after one "STORE: ..." line) when the document could not be written; the
    // old one, if any, is then still in place.
    static bool write(const std::string& path, const std::string& text);
    // Null when there is no such file or it cannot be read.
    static std::optional<std::string> read(const std::string& path);
    static void remove(const std::string& path);
    static bool exists(const std::string& path);
};

} // namespace eng
