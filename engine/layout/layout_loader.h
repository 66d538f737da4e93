#pragma once
// Builds node trees and their timelines from layout files (the format is in
// README.md beside this file) and re-places nodes whose position or size is
// relative to their parent.
//
// A file that is missing, malformed, truncated or of the wrong shape, or that
// names a picture that cannot be loaded, gives one line tagged "LAYOUT" and a
// null result or a tree without the parts that could not be read.

#include <string>

namespace eng {

class Node;
class Timeline;

class LayoutLoader {
public:
    // The layout's root (autoreleased), already laid out for its size; null when unreadable.
    static Node* load(const std::string& file);
    // The file's timeline (autoreleased); an empty one when the file has none; null when unreadable.
    static Timeline* loadTimeline(const std::string& file);
    // Recomputes, through the whole tree, the position and size of every node that
    // has a relative layout from its parent's content size.
    static void doLayout(Node* root);

    // The same from text already read; `name` stands for the file in log lines.
    static Node* loadFromString(const std::string& json, const std::string& name);
    static Timeline* loadTimelineFromString(const std::string& json, const std::string& name);
};

} // namespace eng
