#pragma once
// Where the desktop puts what a phone would post or share: the folder "shared" in
// the data folder, one text file per post and the picture beside it.

#include <string>

namespace host {

struct SharedPost {
    std::string textFile;    // empty when nothing could be written
    std::string pictureFile; // empty without a (readable) picture
};

// The folder, created if needed; ends with "/".
std::string sharedFolder();
// Saves `text` as "<time>-<what>.txt" and copies `picturePath` beside it under the
// same stem; never overwrites an earlier post.
SharedPost saveSharedPost(const std::string& what, const std::string& text, const std::string& picturePath);

} // namespace host
