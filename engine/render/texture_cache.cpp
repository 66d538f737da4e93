#include "engine/render/texture_cache.h"

#include "engine/base/log.h"
#include "engine/files/files.h"

namespace eng {

Texture* TextureCache::addImage(const std::string& file) {
    const std::string path = Files::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        log("TEXTURES: cannot find %s", file.c_str());
        return nullptr;
    }
    if (auto it = _textures.find(path); it != _textures.end()) return it->second.get();
    const Image image = loadImageFile(path);
    if (image.empty()) return nullptr; // the decoder has said why
    Texture* texture = Texture::create(image);
    if (texture) _textures.emplace(path, texture);
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& file) const {
    const std::string path = Files::getInstance()->fullPathForFilename(file);
    auto it = _textures.find(path);
    return it == _textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeAllTextures() {
    _textures.clear();
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(_textures, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

} // namespace eng
