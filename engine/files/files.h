#pragma once
// Where the game's files are and how to read them. Relative names are looked up
// in the search paths in order, then in the resource root; the writable folder
// is the one place the game saves to (settings, log, screenshots).

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/value.h"

namespace eng {

class Files {
public:
    // Created on first use and never destroyed.
    static Files* getInstance();

    // Empty means the working folder.
    void setResourceRoot(const std::string& path);
    const std::string& getResourceRoot() const { return _root; }

    // Relative search paths are taken from the resource root at every lookup.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

    // The path of an existing file, or "" when none is found (callers log). A name
    // found once is not looked up on disk again until the root or the search paths
    // change, or the file turns out to be gone when read.
    std::string fullPathForFilename(const std::string& file) const;
    bool isFileExist(const std::string& file) const;

    // Missing or unreadable files give an empty result and one "FILES: ..." line.
    std::string getStringFromFile(const std::string& file) const;
    std::vector<std::uint8_t> getDataFromFile(const std::string& file) const;
    // Property lists whose root is a dictionary / an array; anything else is
    // reported in one line and reads as empty.
    ValueMap getValueMapFromFile(const std::string& file) const;
    ValueVector getValueVectorFromFile(const std::string& file) const;

    // Always ends with "/"; the folder is created on first use. By default the
    // user's data folder under a name taken from the program.
    std::string getWritablePath();
    // An empty path restores the default.
    void setWritablePath(const std::string& path);

private:
    Files() = default;
    std::string lookUp(const std::string& file) const;
    bool readBytes(const std::string& file, std::string& bytes) const;
    Value readPropertyList(const std::string& file) const;

    std::string _root;
    std::vector<std::string> _searchPaths;
    // Relative names found under the current root and search paths. Sounds are
    // played by name many times a second, and each miss of a search path is a stat.
    mutable std::unordered_map<std::string, std::string> _found;
    std::string _writablePath;        // empty: the default
    std::string _checkedWritablePath; // created (or reported) already
};

} // namespace eng
