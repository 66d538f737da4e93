#pragma once
// Whether a folder holds the game's baked content at all. An empty folder or a wrong
// path would start a blind game that logs a line for every picture it misses; damaged
// content (a file missing or broken) is still content: the game runs on it and says
// what is wrong, file by file.

#include <string>

namespace com::zelbo::glyphfury {

// True when the folder holds one of the resource folders of the launch table.
bool holdsGameContent(const std::string& root);

} // namespace com::zelbo::glyphfury
