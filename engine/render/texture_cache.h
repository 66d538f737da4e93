#pragma once
// Textures by resolved file path, loaded once. Pictures are decoded straight into
// their textures; several at once are decoded side by side on worker threads, which
// touch nothing but the bytes and the texture memory they are given.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/ref_ptr.h"
#include "engine/render/texture.h"

namespace eng {

class TextureCache {
public:
    // Resolves `file` through the search paths; null and one log line when it cannot be loaded.
    Texture* addImage(const std::string& file);
    // addImage for every file, the decoding of those not loaded yet in parallel; one
    // result per file, in order.
    std::vector<Texture*> addImages(const std::vector<std::string>& files);
    Texture* getTextureForKey(const std::string& file) const;
    void removeAllTextures();
    // Drops the textures that nothing but the cache holds any more.
    void removeUnusedTextures();

private:
    // The texture a name found under the search paths of the moment, so that a name
    // asked for again (a sprite made on every slash) costs no look-up on the disk.
    Texture* remembered(const std::string& file);
    void remember(const std::string& file, Texture* texture);

    std::unordered_map<std::string, RefPtr<Texture>> _textures;
    std::unordered_map<std::string, Texture*> _byName; // valid for the paths below
    std::string _namesRoot;
    std::vector<std::string> _namesSearchPaths;
};

} // namespace eng
