/*
 * Saves a shared post as a text file, with a copy of its picture beside it when one is given.
 * share() passes the post to saveSharedPost(), which picks an unused stem in the shared folder and
 * returns the paths it wrote. Failures to write are logged, and an empty path in the result tells
 * the caller.
 */
#include "host/desktop/shared_folder.h"

#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "engine/files/files.h"
#include "host/desktop/toast.h"

namespace host {
namespace fs = std::filesystem;

namespace {
std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A stem no earlier post uses.
fs::path freeStem(const fs::path& folder, const std::string& what) {
    const std::string base = timeStamp() + "-" + what;
    fs::path stem = folder / base;
    std::error_code error;
    // Posts made within the same second get the stems base, base-2, base-3. Only the .txt name is
    // tested, so the text file is what reserves a stem for its picture. concat() appends the
    // suffix, where replacing the extension would cut a name at its last dot.
    for (int n = 2; fs::exists(fs::path(stem).concat(".txt"), error); ++n) {
        stem = folder / (base + "-" + std::to_string(n));
    }
    return stem;
}
} // namespace

std::string sharedFolder() {
    const fs::path folder = fs::path(eng::Files::getInstance()->getWritablePath()) / "shared";
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) eng::log("HOST: cannot create %s: %s", folder.c_str(), error.message().c_str());
    return folder.string() + "/";
}

SharedPost saveSharedPost(const std::string& what, const std::string& text, const std::string& picturePath) {
    SharedPost post;
    const fs::path stem = freeStem(sharedFolder(), what);
    const fs::path textFile = fs::path(stem).concat(".txt");
    std::ofstream out(textFile, std::ios::binary);
    out << text << '\n';
    // Closing flushes the buffer, so the check below also catches a write that fails only then, as
    // on a full disk.
    out.close();
    if (!out) {
        eng::log("HOST: cannot write %s", textFile.c_str());
        return post;
    }
    // Set before the picture is tried: a failed copy still returns the saved text.
    post.textFile = textFile.string();
    if (picturePath.empty()) return post;
    // The copy keeps the picture's own extension, so cat.png becomes the stem plus .png.
    fs::path pictureFile = fs::path(stem).concat(fs::path(picturePath).extension().string());
    std::error_code error;
    fs::copy_file(picturePath, pictureFile, fs::copy_options::overwrite_existing, error);
    if (error) {
        eng::log("HOST: cannot copy the picture %s: %s", picturePath.c_str(), error.message().c_str());
    } else {
        post.pictureFile = pictureFile.string();
    }
    return post;
}

void SharedFolderSharing::share(const std::string& channel, const std::string& text,
                                const std::string& picturePath) {
    const SharedPost post = saveSharedPost(channel, text, picturePath);
    if (post.textFile.empty()) {
        showToast("Could not save the post");
        return;
    }
    eng::log("HOST: %s saved to %s", channel.c_str(), post.textFile.c_str());
    showToast("Saved to " + sharedFolder());
}

} // namespace host
