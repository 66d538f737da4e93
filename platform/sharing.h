#pragma once
// Sharing a text and a picture the way a platform does it (a share sheet, a post,
// a saved file).

#include <string>

namespace platform {

class Sharing {
public:
    virtual ~Sharing() = default;
    // `channel` is the host method asked for ("shareActivity", "shareFacebook",
    // "shareTwitter"); `picturePath` may be empty.
    virtual void share(const std::string& channel, const std::string& text,
                       const std::string& picturePath) = 0;
};

} // namespace platform
