#pragma once
// Textures by resolved file path, loaded once.

#include <string>
#include <unordered_map>

#include "engine/base/ref_ptr.h"
#include "engine/render/texture.h"

namespace eng {

class TextureCache {
public:
    // Resolves `file` through the search paths; null and one log line when it cannot be loaded.
    Texture* addImage(const std::string& file);
    Texture* getTextureForKey(const std::string& file) const;
    void removeAllTextures();
    // Drops the textures that nothing but the cache holds any more.
    void removeUnusedTextures();

private:
    std::unordered_map<std::string, RefPtr<Texture>> _textures;
};

} // namespace eng
