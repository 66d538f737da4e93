/*
 * Finds and reads resource files and chooses the folder for written ones. Relative names are
 * resolved through a cache, then the search paths in order, then the resource root. The reading
 * methods all pass through readBytes, and the property-list getters add parsing and a check of the
 * root's type. Changing the root or the search paths empties the cache, as its entries were found
 * under the old settings. A failed read is logged and yields an empty result.
 */
#include "engine/files/files.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/base/log.h"
#include "engine/files/property_list.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

std::string withSlash(std::string path) {
    // An empty path stays empty; a slash would turn it into the file system's root.
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

bool isAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

bool isRegularFile(const std::string& path) {
    std::error_code error;
    // With an error code this does not throw: a path that cannot be examined counts as no file,
    // and so does a folder.
    return fs::is_regular_file(path, error);
}

// $XDG_DATA_HOME (or ~/.local/share) / <program name> /
std::string defaultWritablePath() {
    std::string base;
    // A relative value is passed over, as it would depend on the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && isAbsolute(xdg)) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::string(home) + "/.local/share";
    } else {
        std::error_code error;
        base = fs::temp_directory_path(error).string();
        if (error || base.empty()) base = "/tmp";
    }
    std::error_code error;
    // On Linux this link leads to the running executable, whose file name becomes the folder name.
    std::string program = fs::read_symlink("/proc/self/exe", error).filename().string();
    if (error || program.empty()) program = "game";
    return withSlash(base) + program + "/";
}

} // namespace

Files* Files::getInstance() {
    // Never deleted, so it remains usable while static objects are destroyed at exit.
    static Files* instance = new Files();
    return instance;
}

void Files::setResourceRoot(const std::string& path) {
    _root = withSlash(path);
    _found.clear();
}

void Files::setSearchPaths(const std::vector<std::string>& paths) {
    _searchPaths = paths;
    _found.clear();
}

void Files::addSearchPath(const std::string& path, bool front) {
    _found.clear();
    if (front) {
        _searchPaths.insert(_searchPaths.begin(), path);
    } else {
        _searchPaths.push_back(path);
    }
}

std::string Files::fullPathForFilename(const std::string& file) const {
    if (file.empty()) return {};
    // Absolute paths bypass the cache and are checked on disk each time.
    if (isAbsolute(file)) return isRegularFile(file) ? file : std::string();
    if (auto it = _found.find(file); it != _found.end()) return it->second;
    std::string path = lookUp(file);
    // Only hits are remembered, so a file created after a failed lookup can still be found.
    if (!path.empty()) _found.emplace(file, path);
    return path;
}

std::string Files::lookUp(const std::string& file) const {
    for (const std::string& searchPath : _searchPaths) {
        // With root "res/" and search path "hd", "a.png" is tried as "res/hd/a.png" and, after the
        // other search paths, as "res/a.png".
        const std::string folder =
            isAbsolute(searchPath) ? withSlash(searchPath) : _root + withSlash(searchPath);
        std::string candidate = folder + file;
        if (isRegularFile(candidate)) return candidate;
    }
    std::string candidate = _root + file;
    return isRegularFile(candidate) ? candidate : std::string();
}

bool Files::isFileExist(const std::string& file) const {
    return !fullPathForFilename(file).empty();
}

// Data is appended to bytes, so callers pass an empty string.
bool Files::readBytes(const std::string& file, std::string& bytes) const {
    std::string path = fullPathForFilename(file);
    std::FILE* in = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    // Only a name that was in the cache gets a second lookup, which may find the file under
    // another search path.
    if (!in && _found.erase(file) != 0) {
        // Gone since it was found: look again.
        path = fullPathForFilename(file);
        if (!path.empty()) in = std::fopen(path.c_str(), "rb");
    }
    if (path.empty()) {
        log("FILES: cannot find %s", file.c_str());
        return false;
    }
    bool failed = in == nullptr;
    if (in) {
        char buffer[16384];
        std::size_t count = 0;
        while ((count = std::fread(buffer, 1, sizeof buffer, in)) > 0)
            bytes.append(buffer, count);
        // fread returns 0 both at the end and on an error; ferror tells them apart, and a partial
        // read is then discarded.
        failed = std::ferror(in) != 0;
        std::fclose(in);
    }
    if (failed) {
        log("FILES: cannot read %s", path.c_str());
        bytes.clear();
        return false;
    }
    return true;
}

std::string Files::getStringFromFile(const std::string& file) const {
    std::string bytes;
    // The result can be ignored because bytes is empty on failure; a missing file and an empty one
    // look the same to the caller.
    readBytes(file, bytes);
    return bytes;
}

std::vector<std::uint8_t> Files::getDataFromFile(const std::string& file) const {
    std::string bytes;
    if (!readBytes(file, bytes)) return {};
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

Value Files::readPropertyList(const std::string& file) const {
    std::string bytes;
    if (!readBytes(file, bytes)) return {};
    PropertyListResult result = parsePropertyList(bytes.data(), bytes.size());
    if (!result.ok()) {
        log("FILES: %s is not a property list: %s", file.c_str(), result.error.c_str());
        return {};
    }
    // A member is not moved implicitly on return, so std::move avoids copying the whole tree.
    return std::move(result.root);
}

ValueMap Files::getValueMapFromFile(const std::string& file) const {
    Value root = readPropertyList(file);
    if (root.getType() == Value::Type::Map) return root.asValueMap();
    // A null root comes from a read or parse that has already been logged, so only a wrong type is
    // reported here.
    if (!root.isNull()) log("FILES: %s holds no dictionary at its root", file.c_str());
    return {};
}

ValueVector Files::getValueVectorFromFile(const std::string& file) const {
    Value root = readPropertyList(file);
    if (root.getType() == Value::Type::Vector) return root.asValueVector();
    if (!root.isNull()) log("FILES: %s holds no array at its root", file.c_str());
    return {};
}

std::string Files::getWritablePath() {
    const std::string path = _writablePath.empty() ? defaultWritablePath() : _writablePath;
    if (path != _checkedWritablePath) {
        // Recorded before the attempt, so a folder that cannot be created is logged once rather
        // than on every call. The path is returned either way.
        _checkedWritablePath = path;
        std::error_code error;
        fs::create_directories(path, error);
        if (error)
            log("FILES: cannot create the writable folder %s: %s", path.c_str(), error.message().c_str());
    }
    return path;
}

void Files::setWritablePath(const std::string& path) {
    // An empty path brings back the default folder. The new folder is created at the next
    // getWritablePath.
    _writablePath = withSlash(path);
}

} // namespace eng
