/*
 * Reads the picture into memory, then hands it with the text to a JavaScript function that tries
 * the share sheet and otherwise downloads and copies. The returned flag picks the log wording and
 * whether a toast appears.
 */
#include "host/web/page_sharing.h"

#include <emscripten.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/base/log.h"
#include "host/desktop/toast.h"

namespace {
// clang-format off
// 1: the share sheet opened; 0: the picture downloaded and the text copied instead.
EM_JS(int, sharePost, (const char* text, const unsigned char* picture, int pictureSize), {
    const words = UTF8ToString(text);
    const file = pictureSize > 0
        ? new File([HEAPU8.slice(picture, picture + pictureSize)], "glyphfury.png", { type: "image/png" })
        : null;
    const post = file ? { text: words, files: [file] } : { text: words };
    if (navigator.share && (!navigator.canShare || navigator.canShare(post))) {
        // Sharing finishes later, so the 1 returned below means only that it was requested; a
        // refusal or cancellation reaches the console, not the caller.
        navigator.share(post).catch((error) => console.log("SHARE: not shared: " + error));
        return 1;
    }
    if (navigator.clipboard) navigator.clipboard.writeText(words).catch(() => {});
    if (file) {
        const link = document.createElement("a");
        link.href = URL.createObjectURL(file);
        link.download = file.name;
        document.body.append(link);
        link.click();
        link.remove();
        // The object URL is kept for ten seconds so the download can start before it is released.
        setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    }
    return 0;
});
// clang-format on

std::vector<unsigned char> readPicture(const std::string& path) {
    if (path.empty()) return {};
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened yields no bytes, the same as an empty path, so the post goes
    // out as text alone.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
} // namespace

namespace host::web {

void PageSharing::share(const std::string& channel, const std::string& text, const std::string& picturePath) {
    const std::vector<unsigned char> picture = readPicture(picturePath);
    const bool sheet = sharePost(text.c_str(), picture.data(), static_cast<int>(picture.size())) != 0;
    eng::log("SHARE: %s through the %s", channel.c_str(),
             sheet ? "share sheet" : "download and the clipboard");
    if (!sheet) showToast(picture.empty() ? "Text copied" : "Picture saved, text copied");
}

} // namespace host::web
