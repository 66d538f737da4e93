#pragma once
// Sharing in a browser: the system's share sheet with the text and the picture
// where the browser has one (phones), else the picture downloaded and the text
// put on the clipboard, with a toast saying so.

#include <string>

#include "platform/sharing.h"

namespace host::web {

class PageSharing final : public platform::Sharing {
public:
    void share(const std::string& channel, const std::string& text, const std::string& picturePath) override;
};

} // namespace host::web
