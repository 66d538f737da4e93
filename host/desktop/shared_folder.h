#pragma once
// Where the desktop puts what a phone would post or share: the folder "shared" in
// the data folder, one text file per post and the picture beside it.

#include <string>

#include "platform/sharing.h"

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

// Sharing on the desktop: the post saved, a log line and a toast say where.
class SharedFolderSharing final : public platform::Sharing {
public:
    void share(const std::string& channel, const std::string& text, const std::string& picturePath) override;
};

} // namespace host
